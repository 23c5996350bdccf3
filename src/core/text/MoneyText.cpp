#include "core/text/MoneyText.h"

#include <unicode/numberformatter.h>

#include <cmath>

#include "core/text/Format.h"
#include "core/text/IcuText.h"

namespace qv {
namespace {

std::string formatWith(const icu::number::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString out = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) return std::string(kMissing);
    return icutext::utf8(out);
}

}  // namespace

std::string formatMoney(double amount, std::string_view currency, int fractionDigits, const FormatContext& context) {
    if (!std::isfinite(amount)) return std::string(kMissing);
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unit(icutext::unicode(currency).getTerminatedBuffer(), status);
    if (U_FAILURE(status)) return std::string(kMissing);
    const auto formatter = icu::number::NumberFormatter::withLocale(icutext::localeOf(context))
                               .unit(unit)
                               .precision(icu::number::Precision::fixedFraction(fractionDigits))
                               .roundingMode(UNUM_ROUND_HALFEVEN);
    return formatWith(formatter, amount);
}

std::string formatFixed(double value, int fractionDigits, const FormatContext& context) {
    if (!std::isfinite(value)) return std::string(kMissing);
    const auto formatter = icu::number::NumberFormatter::withLocale(icutext::localeOf(context))
                               .precision(icu::number::Precision::fixedFraction(fractionDigits))
                               .roundingMode(UNUM_ROUND_HALFEVEN);
    return formatWith(formatter, value);
}

}  // namespace qv
