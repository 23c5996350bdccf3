#pragma once
// How a car's data reaches the server, as the feed badge tells it.

#include <QString>
#include <optional>

#include "core/model/Car.h"

namespace qv::design {

enum class FeedTone { Good, Neutral };

struct FeedBadgeState {
    QString text;
    FeedTone tone = FeedTone::Neutral;
    bool dot = false;
    QString help;
    bool operator==(const FeedBadgeState&) const = default;
};

// A given override decides liveness alone; otherwise only a streaming car is
// live. Not live: "set up" streaming reports the car's state, else polling.
FeedBadgeState feedBadgeState(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride);

}  // namespace qv::design
