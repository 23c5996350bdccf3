#include "app/page/DriveSheetDoor.h"

namespace qv::app {
namespace {

DriveSheetPresenter& presenterSlot() {
    static DriveSheetPresenter presenter;
    return presenter;
}

}  // namespace

void setDriveSheetPresenter(DriveSheetPresenter presenter) { presenterSlot() = std::move(presenter); }

bool presentDriveSheet(const DriveSheetRequest& request) {
    if (!presenterSlot() || !request.over) return false;
    presenterSlot()(request);
    return true;
}

}  // namespace qv::app
