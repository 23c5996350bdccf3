#pragma once
// The content of an alert's picture, from the alert's plain title and body:
// the heading, the category, up to three metric tiles found in the body and
// the rest as a detail line. Pure: the application and the notification
// service build the same card.

#include <optional>
#include <string>
#include <vector>

#include "app/design/ArtworkPainter.h"
#include "app/services/notify/NotifyGate.h"

namespace qv::app::notify {

using ArtworkCard = design::ArtworkCard;

struct ArtworkInput {
    std::string title;
    std::string body;
    std::optional<std::string> carName;
    std::optional<std::string> rule;
    std::optional<std::string> severity;
    std::optional<double> timestamp;
    std::vector<Metric> payloadMetrics;
};

ArtworkCard buildArtworkCard(const ArtworkInput& input);

}  // namespace qv::app::notify
