#include "app/kit/FeedBadge.h"

namespace qv::design {

namespace {
qv::design::QVTone badgeTone(FeedTone tone) {
    return tone == FeedTone::Good ? qv::design::QVTone::Good : qv::design::QVTone::Neutral;
}
}  // namespace

FeedBadge::FeedBadge(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride, QWidget* parent)
    : QVBadge(QString(), qv::design::QVTone::Neutral, false, parent) {
    setVehicle(vehicle, liveOverride);
}

void FeedBadge::setVehicle(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride) {
    state_ = feedBadgeState(vehicle, liveOverride);
    setText(state_.text);
    setTone(badgeTone(state_.tone));
    setDot(state_.dot);
    setToolTip(state_.help);
    setAccessibleName(state_.text);
}

}  // namespace qv::design
