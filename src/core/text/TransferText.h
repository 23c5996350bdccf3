#pragma once
// The texts of the import and export screens that need the locale: counts
// that grow into millions and sizes in megabytes. Their dates are DateText's.

#include <cstdint>
#include <optional>
#include <string>

#include "core/text/DateText.h"
#include "core/text/FormatContext.h"

namespace qv {

// Below a million the grouped whole number ("1,200"); from a million on the
// locale's short compact form with at most one fraction digit ("2.5M").
std::string formatCompactCount(std::int64_t count, const FormatContext& context = {});

// A byte count in decimal megabytes: 10 or more rounded half away from zero,
// without grouping ("1235 MB"); below 10 with at most one fraction digit in
// the locale ("2.5 MB", "2,5 MB").
std::string formatMegabytes(std::int64_t bytes, const FormatContext& context = {});

}  // namespace qv
