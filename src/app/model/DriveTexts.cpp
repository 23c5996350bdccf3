#include "app/model/DriveTexts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/model/DriveList.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app {

namespace {

constexpr double kShortestConsumptionMiles = 0.5;
const std::string kDash = "\u2014";

bool isKm(const fields::UnitPreferences& units) { return units.distance == "km"; }

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

std::string arrivalText(double endMs) { return "arrived " + formatTwoDigitTime(endMs); }

std::string tripArrivalText(double endMs, const std::vector<Drive>& legs) {
    const auto& start = legs.front().started_at;
    if (!start || sameCalendarDay(*start, endMs)) return arrivalText(endMs);
    return "arrived " + formatMonthDayTwoDigitTime(endMs);
}

std::string consumptionPart(std::optional<double> consumption, const fields::UnitPreferences& units) {
    if (!consumption) return {};
    return " \u00b7 " + formatNumber(*consumption, 0) + " Wh/" + units.distance;
}

std::optional<std::string> averageSpeed(const Drive& drive, const fields::UnitPreferences& units) {
    if (!drive.started_at || !drive.ended_at || *drive.ended_at <= *drive.started_at) return std::nullopt;
    if (!drive.distance || *drive.distance <= 0) return std::nullopt;
    const double hours = (*drive.ended_at - *drive.started_at) / kMsPerHour;
    return "avg " + formatDriveSpeed(*drive.distance / hours, units);
}

}  // namespace

std::string formatDriveDuration(double ms) {
    if (!(ms > 0)) return kDash;
    const auto minutes = static_cast<long long>(std::round(ms / kMsPerMinute));
    if (minutes < 60) return std::to_string(minutes) + "m";
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

std::string formatDriveSpeed(std::optional<double> mph, const fields::UnitPreferences& units) {
    if (!mph) return kDash;
    if (isKm(units)) return formatNumber(*mph * kKmPerMile) + " km/h";
    return formatNumber(*mph) + " mph";
}

std::string formatDriveDistance(std::optional<double> miles, const fields::UnitPreferences& units) {
    if (!miles) return kDash;
    const auto shown = fields::serverUnitToUserUnits("mi", units, *miles);
    return formatNumber(shown.value) + " " + shown.unit;
}

std::optional<double> driveConsumption(const Drive& drive, std::optional<double> packKwh,
                                       const fields::UnitPreferences& units) {
    const auto energy = driveEnergyKwh(drive, packKwh);
    if (!energy || !drive.distance || *drive.distance <= kShortestConsumptionMiles) return std::nullopt;
    return *energy * 1000 / (*drive.distance * (isKm(units) ? kKmPerMile : 1));
}

std::string driveEnergyText(const Drive& drive, std::optional<double> packKwh) {
    if (drive.kwh && *drive.kwh > kMeasuredEnergyFloorKwh) return formatNumber(*drive.kwh, 1) + " kWh";
    if (!drive.soc_start || !drive.soc_end) return kDash;
    const double used = *drive.soc_start - *drive.soc_end;
    if (!packKwh) return formatNumber(used) + "%";
    return formatNumber(used / 100 * *packKwh, 1) + " kWh";
}

std::string tripEnergyText(const std::vector<Drive>& legs, std::optional<double> packKwh) {
    if (const auto energy = tripEnergyKwh(legs, packKwh)) return formatNumber(*energy, 1) + " kWh";
    if (const auto used = totalSocUsed(legs)) return formatNumber(*used) + "%";
    return kDash;
}

std::optional<std::string> tripRouteText(const std::vector<Drive>& legs) {
    if (legs.empty()) return std::nullopt;
    const auto& start = legs.front().start_place;
    const auto& end = legs.back().end_place;
    if (!end) return start;
    if (start && *start != *end) return *start + " \u2192 " + *end;
    return end;
}

RowTitle driveRowTitle(const Drive& drive, std::optional<double> packKwh, const fields::UnitPreferences& units) {
    RowTitle title;
    const std::string distance = formatDriveDistance(drive.distance.value_or(0), units);
    const auto& start = drive.start_place;
    const auto& end = drive.end_place;
    if (start && end && *start != *end) {
        title.places = *start;
        title.arrow = " \u2192 ";
        title.endPlace = *end;
    } else if (end) {
        title.places = *end;
    } else if (start) {
        title.places = *start;
    }
    if (start || end)
        title.suffix = " (" + distance + ")";
    else
        title.places = distance;
    title.consumption = consumptionPart(driveConsumption(drive, packKwh, units), units);
    return title;
}

RowTitle tripRowTitle(const std::vector<Drive>& legs, std::optional<double> packKwh,
                      const fields::UnitPreferences& units) {
    const Drive combined = combineTripLegs(legs, packKwh);
    const auto name = firstTripName(legs);
    if (!name) return driveRowTitle(combined, packKwh, units);
    RowTitle title;
    title.places = *name;
    title.suffix = " (" + formatDriveDistance(totalDriveDistance(legs), units) + ")";
    title.consumption = consumptionPart(driveConsumption(combined, packKwh, units), units);
    return title;
}

std::string driveRowSub(const Drive& drive, const fields::UnitPreferences& units) {
    std::vector<std::string> parts;
    if (drive.started_at && drive.ended_at) parts.push_back(formatDriveDuration(*drive.ended_at - *drive.started_at));
    if (auto average = averageSpeed(drive, units)) parts.push_back(std::move(*average));
    if (drive.ended_at) parts.push_back(arrivalText(*drive.ended_at));
    if (drive.avg_pack_temp) {
        const auto shown = fields::serverUnitToUserUnits("°C", units, *drive.avg_pack_temp);
        parts.push_back("battery " + formatNumber(shown.value) + " " + shown.unit);
    }
    return joined(parts, " \u00b7 ");
}

std::string tripRowSub(const std::vector<Drive>& legs, const fields::UnitPreferences& units) {
    std::vector<std::string> parts;
    if (firstTripName(legs))
        if (auto route = tripRouteText(legs)) parts.push_back(std::move(*route));
    parts.push_back(std::to_string(legs.size()) + " drives");
    const double driving = totalDriveDuration(legs);
    parts.push_back(formatDriveDuration(driving) + " driving");
    const double stopped = tripDoorToDoor(legs).value_or(0) - driving;
    if (stopped >= kMsPerMinute) parts.push_back(formatDriveDuration(stopped) + " stopped");
    const double distance = totalDriveDistance(legs);
    if (driving > 0 && distance > 0)
        parts.push_back("avg " + formatDriveSpeed(distance / (driving / kMsPerHour), units));
    if (legs.back().ended_at) parts.push_back(tripArrivalText(*legs.back().ended_at, legs));
    return joined(parts, " \u00b7 ");
}

std::string maxSpeedText(std::optional<double> mph, const fields::UnitPreferences& units) {
    return mph ? "max " + formatDriveSpeed(mph, units) : std::string();
}

std::string mergeExplanation(const MergePlan& plan, const fields::UnitPreferences& units) {
    std::vector<Drive> legs = plan.legs;
    sortDrivesChronologically(legs);
    std::vector<std::string> head;
    if (auto route = tripRouteText(legs)) head.push_back(std::move(*route));
    head.push_back(formatDriveDistance(totalDriveDistance(legs), units));
    std::string text = joined(head, " \u00b7 ") + ". ";
    if (plan.extra >= 1)
        text += "That takes in " + std::to_string(plan.extra) + " more " + (plan.extra == 1 ? "drive" : "drives") +
                " from the same run, because a trip has no gaps. ";
    return text + "The drives stay as they were recorded, and you can split the trip again at any time.";
}

std::string driveSearchText(const Drive& drive, std::optional<double> packKwh, const fields::UnitPreferences& units) {
    std::vector<std::string> parts;
    for (const auto* text : {&drive.start_place, &drive.end_place, &drive.start_addr, &drive.end_addr})
        if (*text) parts.push_back(**text);
    parts.push_back(formatDateTime(drive.started_at));
    parts.push_back(formatDateTime(drive.ended_at));
    parts.push_back(formatDriveDistance(drive.distance, units));
    if (drive.started_at && drive.ended_at) parts.push_back(formatDriveDuration(*drive.ended_at - *drive.started_at));
    if (auto average = averageSpeed(drive, units)) parts.push_back(std::move(*average));
    if (drive.max_speed) parts.push_back(formatDriveSpeed(drive.max_speed, units));
    if (const auto energy = driveEnergyKwh(drive, packKwh)) parts.push_back(formatNumber(*energy, 1) + " kWh");
    if (drive.soc_start && drive.soc_end) parts.push_back(formatNumber(*drive.soc_start - *drive.soc_end) + "%");
    return lowered(joined(parts, " "));
}

namespace {
// Between the parts of a trip's text: no query holds it, so none spans two parts.
constexpr char kPartBreak = '\n';

std::string normalisedQuery(const std::string& query) { return trimmedTripName(lowered(query)); }
}  // namespace

DriveSearchIndex indexDriveItems(const std::vector<DriveItem>& items, std::optional<double> packKwh,
                                 const fields::UnitPreferences& units) {
    DriveSearchIndex index;
    index.texts.reserve(items.size());
    for (const DriveItem& item : items) {
        if (const auto* drive = std::get_if<Drive>(&item)) {
            index.texts.push_back(driveSearchText(*drive, packKwh, units));
            continue;
        }
        const auto& legs = std::get<Trip>(item).legs;
        std::string text = lowered(firstTripName(legs).value_or(""));
        text += kPartBreak + driveSearchText(combineTripLegs(legs, packKwh), packKwh, units);
        for (const Drive& leg : legs) text += kPartBreak + driveSearchText(leg, packKwh, units);
        index.texts.push_back(std::move(text));
    }
    return index;
}

std::vector<DriveItem> matchIndexedItems(const std::vector<DriveItem>& items, const DriveSearchIndex& index,
                                         const std::string& query) {
    const std::string needle = normalisedQuery(query);
    if (needle.empty()) return items;
    if (needle.find(kPartBreak) != std::string::npos) return {};
    std::vector<DriveItem> kept;
    for (std::size_t i = 0; i < items.size() && i < index.texts.size(); ++i)
        if (index.texts[i].find(needle) != std::string::npos) kept.push_back(items[i]);
    return kept;
}

std::vector<DriveItem> matchDriveItems(const std::vector<DriveItem>& items, const std::string& query,
                                       std::optional<double> packKwh, const fields::UnitPreferences& units) {
    if (normalisedQuery(query).empty()) return items;
    return matchIndexedItems(items, indexDriveItems(items, packKwh, units), query);
}

std::vector<DriveItem> DriveSearchCache::match(const std::vector<DriveItem>& items, std::uint64_t generation,
                                               const std::string& query, std::optional<double> packKwh,
                                               const fields::UnitPreferences& units) {
    if (normalisedQuery(query).empty()) return items;
    const Key key{generation, packKwh, units.distance, units.temperature};
    if (key_ != key || index_.texts.size() != items.size()) {
        index_ = indexDriveItems(items, packKwh, units);
        key_ = key;
    }
    return matchIndexedItems(items, index_, query);
}

std::string trimmedTripName(const std::string& name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(" \t");
    return name.substr(first, last - first + 1);
}

}  // namespace qv::app
