#include "app/model/NumberFormat.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <cmath>

namespace qv::app {

std::string formatNumber(std::optional<int> fractionDigits, double value) {
    if (!std::isfinite(value)) return "—";
    const int digits = fractionDigits.value_or(std::fabs(value) >= 100 || value == std::trunc(value) ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale::getDefault())
                                        .precision(icu::number::Precision::maxFraction(std::max(digits, 0)))
                                        .roundingMode(UNUM_ROUND_HALFUP)
                                        .formatDouble(value, status)
                                        .toString(status);
    if (U_FAILURE(status)) return "—";
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace qv::app
