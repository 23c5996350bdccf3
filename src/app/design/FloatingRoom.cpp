#include "app/design/FloatingRoom.h"

#include <algorithm>

namespace qv::design {

int floatingControlRoom(const QRect& view, const QRect& control, int alreadyLeft) {
    if (view.isEmpty() || control.isEmpty()) return 0;
    const bool beside = control.right() < view.left() || control.left() > view.right();
    const bool below = control.top() > view.bottom();
    if (beside || below || control.center().y() < view.center().y()) return 0;
    const int needed = view.bottom() - control.top() + 1 + kFloatingControlGap;
    return std::max(0, needed - alreadyLeft);
}

}  // namespace qv::design
