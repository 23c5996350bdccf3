#pragma once
// The words of the data page's snapshot and sheets, and their dates and
// figures in the member's locale: when a reading was taken, the raw
// snapshot's title, the field sheet's statistics and scrub value.

#include <optional>
#include <string>

#include "core/text/FormatContext.h"

namespace qv::app::pages {

inline constexpr const char* kSnapshotHeading = "Raw vehicle data";
// Before a reading's value as the car sent it ("Raw value: 57").
inline constexpr const char* kRawReadingPrefix = "Raw value: ";

// Weekday, day, month, year and the time to the second ("Sat, Dec 27, 2025,
// 9:05:07 PM"); absent for a time that is not finite.
std::optional<std::string> readingTimeText(double ms, const FormatContext& context = {});

// "Vehicle data", with the snapshot's day, month and time when it is dated
// ("Vehicle data · Dec 27, 9:05 PM").
std::string rawSnapshotTitle(std::optional<double> snapshotMs, const FormatContext& context = {});

// A figure of the field sheet, in the member's units already: the locale's
// separators, at most `fractionDigits` digits (the shared rule without),
// a true minus and no sign on one that shows as zero, then a blank and the
// unit when there is one ("\u22123.5 °C", "12.346 km").
std::string sheetFigureText(double value, std::optional<int> fractionDigits, const std::string& unit,
                            const FormatContext& context = {});

}  // namespace qv::app::pages
