#include "app/dashboard/cards/RecentActivityModel.h"

#include <cctype>
#include <cmath>
#include <variant>

#include "app/dashboard/cards/EfficiencyCardModel.h"
#include "app/model/DriveList.h"
#include "core/model/Derived.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

constexpr double kMsPerMinute = 60000;

std::optional<std::int64_t> wholeMinutes(double ms) { return wholeNumber(ms / kMsPerMinute); }

// What a drive or trip used: energy with a known pack, else battery points,
// else the distance.
std::string usedFigure(std::optional<double> socUsed, double distanceMiles, bool hasDistance,
                       std::optional<double> packKwh, UnitChoice units) {
    if (!socUsed) return hasDistance ? distanceText(distanceMiles, units) : std::string(kMissing);
    if (!packKwh) return formatNumber(*socUsed) + "%";
    return formatNumber(*socUsed / 100 * *packKwh) + " kWh";
}

std::optional<std::string> percentLine(std::optional<double> socUsed, std::optional<double> packKwh) {
    if (!socUsed || !packKwh) return std::nullopt;
    return formatNumber(*socUsed) + "%";
}

std::string capitalisedWords(std::string text) {
    bool start = true;
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte)) {
            c = static_cast<char>(start ? std::toupper(byte) : std::tolower(byte));
            start = false;
        } else {
            start = std::isspace(byte) != 0;
        }
    }
    return text;
}

RecentRow driveRow(const Drive& drive, std::optional<double> packKwh, UnitChoice units) {
    std::optional<double> socUsed;
    if (drive.soc_start && drive.soc_end) socUsed = *drive.soc_start - *drive.soc_end;
    return {shortDateText(drive.started_at), driveRouteText(drive), driveDurationText(drive),
            usedFigure(socUsed, drive.distance.value_or(0), drive.distance.has_value(), packKwh, units),
            percentLine(socUsed, packKwh)};
}

RecentRow tripRow(const app::Trip& trip, std::optional<double> packKwh, UnitChoice units) {
    const auto& legs = trip.legs;
    const auto socUsed = app::totalSocUsed(legs);
    const auto minutes = wholeMinutes(app::totalDriveDuration(legs));
    const std::string title = app::firstTripName(legs).value_or(driveRouteText(app::combineTripLegs(legs, packKwh)));
    return {shortDateText(legs.front().started_at), title,
            (minutes ? minutesText(*minutes) : std::string(kMissing)) + " \u00B7 " + std::to_string(legs.size()) +
                " drives",
            usedFigure(socUsed, app::totalDriveDistance(legs), true, packKwh, units), percentLine(socUsed, packKwh)};
}

}  // namespace

std::string shortDateText(std::optional<double> ms) {
    if (!ms || !std::isfinite(*ms)) return std::string(kMissing);
    return formatMonthDay(*ms);
}

std::string driveRouteText(const Drive& drive) {
    if (drive.start_place && drive.end_place) return *drive.start_place + " \u2192 " + *drive.end_place;
    if (drive.start_place) return *drive.start_place + " \u2192";
    if (drive.end_place) return "\u2192 " + *drive.end_place;
    return "Drive";
}

std::string minutesText(std::int64_t minutes) {
    if (minutes > 59) return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
    return std::to_string(minutes) + " min";
}

std::optional<std::string> driveDurationText(const Drive& drive) {
    if (!drive.started_at || !drive.ended_at) return std::nullopt;
    // Times so far apart that their minutes overflow show no duration.
    const auto minutes = wholeMinutes(*drive.ended_at - *drive.started_at);
    if (!minutes) return std::nullopt;
    return minutesText(*minutes);
}

std::vector<DriveItem> recentTripItems(const std::vector<Drive>& drives) {
    std::vector<DriveItem> items = app::groupDrivesIntoItems(drives);
    if (items.size() > kRecentTripRows) items.resize(kRecentTripRows);
    return items;
}

std::vector<RecentRow> recentTripRows(const std::vector<Drive>& drives, std::optional<double> packKwh,
                                      UnitChoice units) {
    std::vector<RecentRow> rows;
    for (const auto& item : recentTripItems(drives)) {
        if (const auto* drive = std::get_if<Drive>(&item))
            rows.push_back(driveRow(*drive, packKwh, units));
        else
            rows.push_back(tripRow(std::get<app::Trip>(item), packKwh, units));
    }
    return rows;
}

std::string chargePlaceText(const ChargeSession& charge) {
    if (charge.place) return *charge.place;
    if (charge.location) return *charge.location;
    return capitalisedWords(charge.site_type.value_or("Charge"));
}

RecentChargesView recentChargesView(const std::vector<ChargeSession>& charges) {
    RecentChargesView view;
    double total = 0;
    for (const auto& charge : charges) total += charge.kwh.value_or(0);
    view.energy = energyText(total, 0);
    view.sessions = std::to_string(charges.size());
    for (std::size_t i = 0; i < charges.size() && i < kRecentChargeRows; ++i) {
        const auto& charge = charges[i];
        view.rows.push_back({shortDateText(charge.started_at), chargePlaceText(charge), std::nullopt,
                             charge.kwh ? energyText(*charge.kwh, 1) : std::string(kMissing), std::nullopt});
    }
    return view;
}

}  // namespace qv::app::pages
