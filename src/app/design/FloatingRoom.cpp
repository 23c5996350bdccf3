#include "app/design/FloatingRoom.h"

#include <algorithm>

namespace qv::design {

namespace {
bool overTheView(const QRect& view, const QRect& control) {
    if (view.isEmpty() || control.isEmpty()) return false;
    const bool beside = control.right() < view.left() || control.left() > view.right();
    return !beside && control.top() <= view.bottom() && control.bottom() >= view.top();
}
}  // namespace

int floatingControlRoom(const QRect& view, const QRect& control, int alreadyLeft) {
    if (!overTheView(view, control) || control.center().y() < view.center().y()) return 0;
    const int needed = view.bottom() - control.top() + 1 + kFloatingControlGap;
    return std::max(0, needed - alreadyLeft);
}

int floatingControlRoomAbove(const QRect& view, const QRect& control, int alreadyLeft) {
    if (!overTheView(view, control) || control.center().y() >= view.center().y()) return 0;
    const int needed = control.bottom() - view.top() + 1 + kFloatingControlGap;
    return std::max(0, needed - alreadyLeft);
}

}  // namespace qv::design
