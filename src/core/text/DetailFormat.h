#pragma once
// The texts of the detail pages: numbers, a reading split into figure and
// unit, day headings, times of a span and durations, the temperature
// readings, the symbol of a charging site and the route-end link. Plain
// functions, no widgets. Texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/FormatContext.h"

namespace qv {

struct ValueAndUnit {
    std::string value;
    std::optional<std::string> unit;
    bool operator==(const ValueAndUnit&) const = default;
};
// "12.3 kWh" -> "12.3" and "kWh": the text before the first space is the
// figure when it holds a numeral and otherwise only separators and signs.
ValueAndUnit splitValueAndUnit(std::string_view text);

// "Tue, Mar 4" in the current year, "Tue, Mar 4, 2024" otherwise.
std::optional<std::string> formatDayHeading(std::optional<double> ms, const FormatContext& context = {});
// One end of a span: the time alone ("1:40 AM") when the reference falls on
// the same day or is absent, else with month and day ("Mar 5, 1:40 AM").
std::optional<std::string> formatTimeRange(std::optional<double> ms, std::optional<double> referenceMs,
                                           const FormatContext& context = {});
// "45m", "2h 5m"; absent for an absent, zero, negative or non-finite duration.
std::optional<std::string> formatDurationMinutes(std::optional<double> ms);

struct TempReading {
    std::string label;  // also its identity within the card
    std::string value;
    std::string symbol;
    bool operator==(const TempReading&) const = default;
};
// Battery, outside and cabin, in that order, for the texts present; absent
// (not empty) when none is.
std::optional<std::vector<TempReading>> tempTrioReadings(std::optional<std::string> battery,
                                                         std::optional<std::string> outside,
                                                         std::optional<std::string> cabin);

// The symbol of a charging site kind (exact, case-sensitive match).
std::string siteSymbol(std::optional<std::string_view> type);

// The shortest decimal that reads back as the same double, keeping a
// fraction on whole values ("8.0", "47.5", "1e-07").
std::string shortestDecimal(double value);

struct RouteEnd {
    std::string word;  // "Departed", "Arrived": read to accessibility only
    std::optional<std::string> place;
    std::optional<std::string> time;
    std::optional<double> lat;
    std::optional<double> lon;
};
inline constexpr std::string_view kUnknownPlace = "Unknown place";
// Whether the entry opens a web map: a place and finite coordinates that are
// not both 0.
bool routeEndHasMapLink(const RouteEnd& end);
// base + "/?q=" + lat + "," + lon; absent when the end has no link.
std::optional<std::string> routeEndMapAddress(const RouteEnd& end, std::string_view base);
// "Arrived, 1:40 AM, Depot", leaving out what is absent.
std::string routeEndAccessibleLabel(const RouteEnd& end);

}  // namespace qv
