#pragma once
// The kit's badge telling how a car's data reaches the server, with hover help.

#include "app/kit/Badges.h"
#include "app/kit/FeedBadgeModel.h"

namespace qv::design {

class FeedBadge : public qv::design::QVBadge {
    Q_OBJECT
public:
    explicit FeedBadge(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride = std::nullopt,
                       QWidget* parent = nullptr);
    void setVehicle(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride = std::nullopt);
    const FeedBadgeState& state() const { return state_; }

private:
    FeedBadgeState state_;
};

}  // namespace qv::design
