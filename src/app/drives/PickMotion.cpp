#include "app/drives/PickMotion.h"

#include <algorithm>

namespace qv::app::pages {

namespace {
double between(double from, double to, double progress) {
    return std::clamp(from + (to - from) * progress, std::min(from, to), std::max(from, to));
}
double rowOpacity(const PickLook& look) { return look.dimmed ? kDimmedRowOpacity : 1; }
}  // namespace

std::optional<design::motion::Curve> pickSpring(PickChange change, bool motionLive) {
    if (!motionLive) return std::nullopt;
    switch (change) {
        case PickChange::toggle:
        case PickChange::range:
            return design::motion::Curve::spring(kQuickSpringResponse, kPickSpringDamping);
        case PickChange::pickMode:
        case PickChange::showAll:
        case PickChange::pickToMerge:
        case PickChange::mergeReset:
            return design::motion::Curve::spring(kSoftSpringResponse, kPickSpringDamping);
        case PickChange::allOrNone:
            return std::nullopt;
    }
    return std::nullopt;
}

PickFrame pickFrame(const PickLook& from, const PickLook& to, double progress) {
    PickFrame frame;
    frame.rowOpacity = between(rowOpacity(from), rowOpacity(to), progress);
    frame.checkOpacity = between(from.showCheck ? 1 : 0, to.showCheck ? 1 : 0, progress);
    frame.checkFill = between(from.counted ? 1 : 0, to.counted ? 1 : 0, progress);
    frame.checkShown = progress >= 1 ? to.showCheck : from.showCheck || to.showCheck;
    return frame;
}

}  // namespace qv::app::pages
