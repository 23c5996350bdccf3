#pragma once
// The context menu of a drives list row: show the drive or trip, and where
// the member may change trips, name or rename, split, or pick to merge.

#include <QPoint>
#include <functional>
#include <string>

#include "app/model/DriveTexts.h"

class QWidget;

namespace qv::design {
class ContextMenu;
}

namespace qv::app::pages {

struct DriveMenuActions {
    std::function<void()> show;
    std::function<void(const Trip& trip, const std::string& name)> rename;  // the name as typed
    std::function<void(const Trip& trip)> split;
    std::function<void(const Drive& drive)> pickToMerge;
};

// Pops up at `at` over `page` and deletes itself once closed.
design::ContextMenu* openDriveMenu(QWidget* page, const DriveItem& item, bool editable, DriveMenuActions actions,
                                   const QPoint& at);

}  // namespace qv::app::pages
