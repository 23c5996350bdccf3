#pragma once
// The dated texts of the data page's sheets, in the member's locale: when a
// reading was taken and the raw snapshot's title.

#include <optional>
#include <string>

#include "core/text/FormatContext.h"

namespace qv::app::pages {

// Weekday, day, month, year and the time to the second ("Sat, Dec 27, 2025,
// 9:05:07 PM"); absent for a time that is not finite.
std::optional<std::string> readingTimeText(double ms, const FormatContext& context = {});

// "vehicle_data", with the snapshot's day, month and time when it is dated
// ("vehicle_data · Dec 27, 9:05 PM").
std::string rawSnapshotTitle(std::optional<double> snapshotMs, const FormatContext& context = {});

}  // namespace qv::app::pages
