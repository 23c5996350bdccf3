#include "core/text/RelativeDate.h"

#include <unicode/reldatefmt.h>

#include <cmath>

namespace qv {
namespace {

struct Step {
    double seconds;  // the unit's length
    double below;    // used while the age is under this many seconds
    URelativeDateTimeUnit unit;
};

// Units shorter than a day count whole units; a day onwards the language's
// names ("yesterday", "last week") take over at one unit.
constexpr Step kSteps[] = {
    {60, 3600, UDAT_REL_UNIT_MINUTE},
    {3600, 86400, UDAT_REL_UNIT_HOUR},
    {86400, 7 * 86400, UDAT_REL_UNIT_DAY},
    {7 * 86400, 30 * 86400, UDAT_REL_UNIT_WEEK},
    {30 * 86400, 365 * 86400, UDAT_REL_UNIT_MONTH},
    {365 * 86400, INFINITY, UDAT_REL_UNIT_YEAR},
};

}  // namespace

std::string formatRelativeDate(double ms, const FormatContext& context) {
    const double ago = (resolvedNowMs(context) - ms) / 1000;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(resolvedLocaleId(context).c_str());
    icu::RelativeDateTimeFormatter formatter(locale, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return "";
    icu::UnicodeString text;
    if (!std::isfinite(ago) || ago < 60) {
        formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, text, status);
    } else {
        for (const Step& step : kSteps) {
            if (ago >= step.below) continue;
            formatter.format(-std::floor(ago / step.seconds), step.unit, text, status);
            break;
        }
    }
    if (U_FAILURE(status)) return "";
    std::string out;
    return text.toUTF8String(out);
}

}  // namespace qv
