#include "core/text/RelativeDate.h"

#include <unicode/reldatefmt.h>

#include <cmath>
#include <utility>

#include "core/text/IcuText.h"

namespace qv {
namespace {

std::pair<double, URelativeDateTimeUnit> relativeUnit(double seconds) {
    constexpr double minute = 60, hour = 3600, day = 86400;
    const double size = std::abs(seconds);
    const std::pair<double, URelativeDateTimeUnit> units[] = {
        {365 * day, UDAT_REL_UNIT_YEAR}, {30 * day, UDAT_REL_UNIT_MONTH}, {7 * day, UDAT_REL_UNIT_WEEK},
        {day, UDAT_REL_UNIT_DAY},        {hour, UDAT_REL_UNIT_HOUR},      {minute, UDAT_REL_UNIT_MINUTE},
    };
    for (const auto& [length, unit] : units)
        if (size >= length) return {std::trunc(seconds / length), unit};
    return {std::trunc(seconds), UDAT_REL_UNIT_SECOND};
}

}  // namespace

std::string formatRelativeDate(std::optional<double> ms, const FormatContext& context) {
    if (!ms || !std::isfinite(*ms)) return {};
    const double seconds = (*ms - resolvedNowMs(context)) / 1000;
    if (!std::isfinite(seconds)) return {};
    const auto [offset, unit] = relativeUnit(seconds);
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icutext::localeOf(context), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString out;
    formatter.format(offset, unit, out, status);
    if (U_FAILURE(status)) return {};
    return icutext::utf8(out);
}

}  // namespace qv
