#include "core/text/RelativeDate.h"

#include <unicode/reldatefmt.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "core/text/IcuText.h"

namespace qv {
namespace {

// The language of the window's own texts.
constexpr std::string_view kWindowLanguage = "en";

std::pair<double, URelativeDateTimeUnit> relativeUnit(double secondsAgo) {
    constexpr double minute = 60, hour = 3600, day = 86400;
    const std::pair<double, URelativeDateTimeUnit> units[] = {
        {365 * day, UDAT_REL_UNIT_YEAR}, {30 * day, UDAT_REL_UNIT_MONTH}, {7 * day, UDAT_REL_UNIT_WEEK},
        {day, UDAT_REL_UNIT_DAY},        {hour, UDAT_REL_UNIT_HOUR},
    };
    for (const auto& [length, unit] : units)
        if (secondsAgo >= length) return {-std::trunc(secondsAgo / length), unit};
    return {-std::trunc(secondsAgo / minute), UDAT_REL_UNIT_MINUTE};
}

}  // namespace

std::string formatRelativeDate(std::optional<double> ms, const FormatContext& context) {
    if (!ms || !std::isfinite(*ms)) return {};
    const double secondsAgo = (resolvedNowMs(context) - *ms) / 1000;
    if (!std::isfinite(secondsAgo)) return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icutext::localeOf(context), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString out;
    if (secondsAgo < 60) {
        formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, out, status);
    } else {
        const auto [offset, unit] = relativeUnit(secondsAgo);
        formatter.format(offset, unit, out, status);
    }
    if (U_FAILURE(status)) return {};
    return icutext::utf8(out);
}

std::string formatRelativeDateInWindowWords(std::optional<double> ms, const FormatContext& context) {
    FormatContext words = context;
    const std::string region = icutext::localeOf(context).getCountry();
    words.locale = region.empty() ? std::string(kWindowLanguage) : std::string(kWindowLanguage) + "_" + region;
    return formatRelativeDate(ms, words);
}

}  // namespace qv
