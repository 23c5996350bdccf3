#pragma once
// The server's time-stamp texts: internet date-times such as
// "2024-05-01T10:00:00Z" or "2024-05-01T10:00:00.123+02:00".

#include <optional>
#include <string_view>

namespace qv::fields {

// Epoch milliseconds of an internet date-time (date with dashes, "T", time
// with colons, optional fraction of a second, then "Z" or an offset
// "+hh:mm" / "+hhmm"); absent for anything else, an impossible date
// included. Pure and thread-safe.
std::optional<double> isoTimestampMillis(std::string_view text);

}  // namespace qv::fields
