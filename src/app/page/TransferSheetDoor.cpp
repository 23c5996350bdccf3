#include "app/page/TransferSheetDoor.h"

namespace qv::app {
namespace {

TransferSheetPresenter& presenterSlot() {
    static TransferSheetPresenter presenter;
    return presenter;
}

}  // namespace

void setTransferSheetPresenter(TransferSheetPresenter presenter) { presenterSlot() = std::move(presenter); }

bool presentTransferSheet(const TransferSheetRequest& request) {
    if (!presenterSlot()) return false;
    presenterSlot()(request);
    return true;
}

}  // namespace qv::app
