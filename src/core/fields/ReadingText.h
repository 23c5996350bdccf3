#pragma once
// The text a page shows for a telemetry reading: a number with its unit in
// the member's units, a yes/no or on/off, a door or window state, a date, a
// place. One answer for the whole application.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/Lenient.h"
#include "core/model/ServerSettings.h"
#include "core/text/FormatContext.h"

namespace qv::fields {

// "161 km", "80.5 %", "68 °F"; a field without a unit shows the bare number.
// A cell voltage keeps its millivolts ("3.951 V", "3.9 V"). A figure the
// member reads: a true minus ("−3.5 °C"), and no sign on one that shows as
// zero.
std::string formatFieldValue(std::string_view field, const std::optional<ServerSettings>& settings, double value,
                             const FormatContext& context = {});

// Any kind of value: numbers as above (hours to full as a duration, "…Window"
// fields as Open/Closed), time-stamp texts as dates, switches as On/Off or
// Yes/No, a position as "lat, lon", a set of flags as the names of those that
// are set; "—" for nothing and "…" for what has no short text.
std::string formatTelemetryValue(std::string_view field, const JSONValue& value,
                                 const std::optional<ServerSettings>& settings, const FormatContext& context = {});

}  // namespace qv::fields
