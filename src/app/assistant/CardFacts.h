#pragma once
// What an answer's drive or charge card says: its start time, title line,
// duration and up to four figures, and the route its small map draws. Built
// from the record the card carries; nothing is fetched.

#include <optional>
#include <string>
#include <vector>

#include "core/geo/Mercator.h"
#include "core/model/ChargingHistory.h"
#include "core/model/Drive.h"

namespace qv::app::pages::assistant {

struct CardStat {
    std::string value;
    std::string label;  // as written; drawn upper-cased

    bool operator==(const CardStat&) const = default;
};

// The records a card carries. A card is a drive card when it has a drive.
struct CardRecords {
    const Drive* drive = nullptr;
    const ChargeSessionFull* charge = nullptr;
};

// The account's distance unit ("km" or "mi"); absent where no session model
// is at hand, which writes miles.
using DistanceUnit = std::optional<std::string>;

std::string cardStartText(const CardRecords& card);
std::optional<std::string> cardTitleLine(const CardRecords& card);
std::optional<std::string> cardDurationText(const CardRecords& card);
std::vector<CardStat> cardStats(const CardRecords& card, const DistanceUnit& unit);

// The route's points (latitude, longitude first) as segments; points with
// fewer than two numbers and segments left empty are dropped.
using CardRoute = std::vector<std::vector<std::vector<double>>>;
std::vector<std::vector<geo::Coordinate>> cardRouteSegments(const std::optional<CardRoute>& route);

// The pin of a charge card without a route: where it charged.
std::optional<geo::Coordinate> cardPin(const CardRecords& card);

}  // namespace qv::app::pages::assistant
