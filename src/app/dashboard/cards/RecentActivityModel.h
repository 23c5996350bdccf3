#pragma once
// The rules of the two history cards, recent trips and recent charges: the
// first entries of the last 30 days as rows of date, title, figure and an
// optional second line each, and the charges' summary.

#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/DashFormat.h"
#include "app/model/DriveList.h"
#include "core/model/Charge.h"
#include "core/model/Drive.h"

namespace qv::app::pages {

inline constexpr std::size_t kRecentTripRows = 5;
inline constexpr std::size_t kRecentChargeRows = 4;

struct RecentRow {
    std::string date;
    std::string title;
    std::optional<std::string> subtitle;
    std::string figure;
    std::optional<std::string> note;  // under the figure
    bool operator==(const RecentRow&) const = default;
};

// Day and abbreviated month ("5 Mar", "Mar 5"); "—" when absent.
std::string shortDateText(std::optional<double> ms);
// "Home → Office", "Home →", "→ Office", "Drive".
std::string driveRouteText(const Drive& drive);
// "2 h 5 min", "59 min"; absent without both times.
std::optional<std::string> driveDurationText(const Drive& drive);
// Whole minutes as the duration line writes them.
std::string minutesText(std::int64_t minutes);

// The first five entries (a trip counts once) of the drives, in their order:
// what each row opens, and the rows.
std::vector<DriveItem> recentTripItems(const std::vector<Drive>& drives);
std::vector<RecentRow> recentTripRows(const std::vector<Drive>& drives, std::optional<double> packKwh,
                                      UnitChoice units);

struct RecentChargesView {
    std::string energy;    // the 30 days' total
    std::string sessions;  // how many
    std::vector<RecentRow> rows;
    bool operator==(const RecentChargesView&) const = default;
};

RecentChargesView recentChargesView(const std::vector<ChargeSession>& charges);
// "place", else "location" (either also when empty), else the site type or
// "Charge", capitalised.
std::string chargePlaceText(const ChargeSession& charge);

}  // namespace qv::app::pages
