#include "app/kit/SheetPresence.h"

#include "app/kit/SheetLayer.h"

namespace qv::design {

SheetPresence& SheetPresence::instance() {
    static SheetPresence* presence = new SheetPresence;
    return *presence;
}

bool SheetPresence::over(const QWidget* window) {
    if (!window) return false;
    for (const auto* sheet : window->findChildren<SheetLayer*>(Qt::FindDirectChildrenOnly))
        if (sheet->isVisible() && !sheet->closing()) return true;
    return false;
}

}  // namespace qv::design
