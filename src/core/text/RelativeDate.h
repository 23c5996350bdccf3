#pragma once
// An age in the locale's own words, "3 minutes ago", "yesterday", "in 2
// hours", where a row has room for more than the short "3m ago".

#include <optional>
#include <string>

#include "core/text/FormatContext.h"

namespace qv {

// The largest calendar unit of the distance from now, whole units toward
// zero, in the named form where the locale has one ("yesterday", "now").
// Empty for an absent or not finite time (milliseconds since 1970).
std::string formatRelativeDate(std::optional<double> ms, const FormatContext& context = {});

}  // namespace qv
