#include "app/assistant/CardFacts.h"

#include <QLocale>
#include <cmath>

#include "core/model/Derived.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages::assistant {
namespace {
constexpr double kKilometresPerMile = 1.609344;
constexpr double kShortestEfficiencyMiles = 0.3;

template <class T>
std::optional<T> first(std::optional<T> a, std::optional<T> b) {
    return a ? a : b;
}

std::optional<double> startedAt(const CardRecords& card) {
    return first(card.drive ? card.drive->started_at : std::nullopt,
                 card.charge ? card.charge->started_at : std::nullopt);
}

std::optional<double> endedAt(const CardRecords& card) {
    return first(card.drive ? card.drive->ended_at : std::nullopt, card.charge ? card.charge->ended_at : std::nullopt);
}

std::string capitalisedWords(const std::string& text) {
    const QString words = QString::fromStdString(text);
    QString out;
    bool wordStart = true;
    for (const QChar c : words) {
        out += wordStart ? c.toUpper() : c.toLower();
        wordStart = !c.isLetterOrNumber();
    }
    return out.toStdString();
}

std::string batteryText(const std::optional<double>& from, const std::optional<double>& to) {
    return formatNumber(*from) + "\u2192" + formatNumber(*to) + "%";
}

bool kilometres(const DistanceUnit& unit) { return unit && *unit == "km"; }

std::vector<CardStat> driveStats(const Drive& drive, const CardRecords& card, const DistanceUnit& unit) {
    std::vector<CardStat> stats;
    if (drive.distance) {
        const double shown = kilometres(unit) ? *drive.distance * kKilometresPerMile : *drive.distance;
        stats.push_back({formatNumber(shown) + (kilometres(unit) ? " km" : " mi"), "distance"});
    }
    if (auto time = cardDurationText(card)) stats.push_back({*time, "time"});
    if (drive.kwh) stats.push_back({formatNumber(*drive.kwh) + " kWh", "used"});
    if (drive.kwh && *drive.kwh > 0 && drive.distance && *drive.distance > kShortestEfficiencyMiles) {
        const double distance = kilometres(unit) ? *drive.distance * kKilometresPerMile : *drive.distance;
        stats.push_back(
            {formatNumber(*drive.kwh * 1000 / distance) + (kilometres(unit) ? " Wh/km" : " Wh/mi"), "efficiency"});
    } else if (drive.soc_start && drive.soc_end) {
        stats.push_back({batteryText(drive.soc_start, drive.soc_end), "battery"});
    }
    return stats;
}

std::vector<CardStat> chargeStats(const ChargeSessionFull& charge, const CardRecords& card) {
    std::vector<CardStat> stats;
    if (charge.kwh) stats.push_back({formatNumber(*charge.kwh) + " kWh", "added"});
    if (charge.soc_start && charge.soc_end) stats.push_back({batteryText(charge.soc_start, charge.soc_end), "battery"});
    if (auto time = cardDurationText(card)) stats.push_back({*time, "time"});
    if (charge.cost_in)
        stats.push_back({formatCurrency(*charge.cost_in, charge.currency_in), "cost"});
    else if (charge.cost)
        stats.push_back({formatCurrency(*charge.cost, charge.currency), "cost"});
    return stats;
}

}  // namespace

std::string cardStartText(const CardRecords& card) {
    const auto start = startedAt(card);
    return start ? formatDateTime(start) : std::string();
}

std::optional<std::string> cardTitleLine(const CardRecords& card) {
    if (card.drive) {
        const auto from = first(card.drive->start_place, card.drive->start_addr);
        const auto to = first(card.drive->end_place, card.drive->end_addr);
        if (!from && !to) return std::nullopt;
        const std::string missing(kMissing);
        return from.value_or(missing) + " \u2192 " + to.value_or(missing);
    }
    if (!card.charge) return std::nullopt;
    const ChargeSessionFull& charge = *card.charge;
    if (auto named = first(first(charge.place, charge.address), charge.location)) return *named;
    if (charge.site_type) return capitalisedWords(*charge.site_type);
    return std::nullopt;
}

std::optional<std::string> cardDurationText(const CardRecords& card) {
    const auto start = startedAt(card);
    const auto end = endedAt(card);
    if (!start || !end || !(*end > *start)) return std::nullopt;
    const long long minutes = std::max<long long>(1, std::llround((*end - *start) / 60000.0));
    if (minutes < 60) return std::to_string(minutes) + " min";
    const long long hours = minutes / 60;
    const long long rest = minutes - 60 * hours;
    if (rest == 0) return std::to_string(hours) + " h";
    return std::to_string(hours) + " h " + std::to_string(rest) + " min";
}

std::vector<CardStat> cardStats(const CardRecords& card, const DistanceUnit& unit) {
    if (card.drive) return driveStats(*card.drive, card, unit);
    if (card.charge) return chargeStats(*card.charge, card);
    return {};
}

std::vector<std::vector<geo::Coordinate>> cardRouteSegments(const std::optional<CardRoute>& route) {
    std::vector<std::vector<geo::Coordinate>> segments;
    if (!route) return segments;
    for (const auto& segment : *route) {
        std::vector<geo::Coordinate> points;
        for (const auto& point : segment)
            if (point.size() >= 2 && std::isfinite(point[0]) && std::isfinite(point[1]))
                points.push_back({point[0], point[1]});
        if (!points.empty()) segments.push_back(std::move(points));
    }
    return segments;
}

std::optional<geo::Coordinate> cardPin(const CardRecords& card) {
    if (!card.charge || !card.charge->lat || !card.charge->lon) return std::nullopt;
    return geo::Coordinate{*card.charge->lat, *card.charge->lon};
}

}  // namespace qv::app::pages::assistant
