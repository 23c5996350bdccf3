#pragma once
// The texts of drives and trips: durations, speeds, energy, the row lines,
// the route of a trip, the merge explanation, and the search that matches
// entries by what their rows show. Pure functions of their inputs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/model/DriveList.h"
#include "app/model/DrivePicks.h"
#include "core/fields/FieldUnits.h"

namespace qv::app {

// "45m", "1h 5m"; "—" for 0 or less. Minutes round half away from zero.
std::string formatDriveDuration(double ms);
// "97 km/h" or "60 mph"; "—" when absent.
std::string formatDriveSpeed(std::optional<double> mph, const fields::UnitPreferences& units);
// "12.4 km" from miles; "—" when absent.
std::string formatDriveDistance(std::optional<double> miles, const fields::UnitPreferences& units);
// Wh per the member's distance unit: measured or estimated energy over more
// than half a mile.
std::optional<double> driveConsumption(const Drive& drive, std::optional<double> packKwh,
                                       const fields::UnitPreferences& units);

// The figure on the right of a row: "2.1 kWh", "12%" without a pack size, "—".
std::string driveEnergyText(const Drive& drive, std::optional<double> packKwh);
std::string tripEnergyText(const std::vector<Drive>& legs, std::optional<double> packKwh);

// "Home → Office", the end alone, or the start alone; absent without places.
std::optional<std::string> tripRouteText(const std::vector<Drive>& legs);

// A row's title as plain parts: the places (or the distance alone), the
// distance in brackets and the consumption. The widget styles each part.
struct RowTitle {
    std::string places;       // may be empty when only the distance shows
    std::string arrow;        // " → " between two places, else empty
    std::string endPlace;     // the second place when there are two
    std::string suffix;       // " (12 km)" or empty
    std::string consumption;  // " · 168 Wh/km" or empty
    std::string plain() const { return places + arrow + endPlace + suffix + consumption; }
};
RowTitle driveRowTitle(const Drive& drive, std::optional<double> packKwh, const fields::UnitPreferences& units);
RowTitle tripRowTitle(const std::vector<Drive>& legs, std::optional<double> packKwh,
                      const fields::UnitPreferences& units);
// "25m · avg 30 mph · arrived 09:14 · battery 24 °C".
std::string driveRowSub(const Drive& drive, const fields::UnitPreferences& units);
// After "Trip": "Home → Lake · 2 drives · 40m driving · 30m stopped · …".
std::string tripRowSub(const std::vector<Drive>& legs, const fields::UnitPreferences& units);
// "max 62 mph"; empty without a top speed.
std::string maxSpeedText(std::optional<double> mph, const fields::UnitPreferences& units);

// The merge dialog's message.
std::string mergeExplanation(const MergePlan& plan, const fields::UnitPreferences& units);

// Lowercase text of everything a drive's row and sheet show.
std::string driveSearchText(const Drive& drive, std::optional<double> packKwh, const fields::UnitPreferences& units);

// The search texts of a list's entries, made once for a list, pack size and
// units, so that each typed letter only scans them. A trip's text holds its
// name, the combined drive and every leg, kept apart so a query never
// matches across two of them.
struct DriveSearchIndex {
    std::vector<std::string> texts;  // one per entry, in the list's order
};
DriveSearchIndex indexDriveItems(const std::vector<DriveItem>& items, std::optional<double> packKwh,
                                 const fields::UnitPreferences& units);
// The entries whose text holds the trimmed, lowercased query; all for a blank
// query. `index` was made from these `items`.
std::vector<DriveItem> matchIndexedItems(const std::vector<DriveItem>& items, const DriveSearchIndex& index,
                                         const std::string& query);
// The same without an index at hand: makes one unless the query is blank.
std::vector<DriveItem> matchDriveItems(const std::vector<DriveItem>& items, const std::string& query,
                                       std::optional<double> packKwh, const fields::UnitPreferences& units);

// The index of the list last searched, made again only when the list (its
// generation), the pack size or the units change.
class DriveSearchCache {
public:
    std::vector<DriveItem> match(const std::vector<DriveItem>& items, std::uint64_t generation,
                                 const std::string& query, std::optional<double> packKwh,
                                 const fields::UnitPreferences& units);

private:
    struct Key {
        std::uint64_t generation = 0;
        std::optional<double> packKwh;
        std::string distance;
        std::string temperature;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> key_;
    DriveSearchIndex index_;
};

// A name as the member meant it: spaces and tabs trimmed at both ends.
std::string trimmedTripName(const std::string& name);

}  // namespace qv::app
