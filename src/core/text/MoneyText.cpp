#include "core/text/MoneyText.h"

#include <unicode/numberformatter.h>

#include <cmath>

#include "core/text/Format.h"
#include "core/text/IcuText.h"
#include "core/text/KeptFormatters.h"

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
    return formatMoneyUpTo(amount, currency, fractionDigits, fractionDigits, context);
}

std::string formatMoneyUpTo(double amount, std::string_view currency, int minDigits, int maxDigits,
                            const FormatContext& context) {
    if (!std::isfinite(amount)) return std::string(kMissing);
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unit(icutext::unicode(currency).getTerminatedBuffer(), status);
    if (U_FAILURE(status)) return std::string(kMissing);
    const std::string key = "money|" + resolvedLocaleId(context) + "|" + std::string(currency) + "|" +
                            std::to_string(minDigits) + "|" + std::to_string(maxDigits);
    const auto make = [&] {
        return icu::number::NumberFormatter::withLocale(icutext::localeOf(context))
            .unit(unit)
            .precision(icu::number::Precision::minMaxFraction(minDigits, maxDigits))
            .roundingMode(UNUM_ROUND_HALFEVEN);
    };
    return formatWith(icutext::keptFormatter(key, make), amount);
}

std::string formatFixed(double value, int fractionDigits, const FormatContext& context) {
    if (!std::isfinite(value)) return std::string(kMissing);
    const std::string key = "fixed|" + resolvedLocaleId(context) + "|" + std::to_string(fractionDigits);
    const auto make = [&] {
        return icu::number::NumberFormatter::withLocale(icutext::localeOf(context))
            .precision(icu::number::Precision::fixedFraction(fractionDigits))
            .roundingMode(UNUM_ROUND_HALFEVEN);
    };
    return formatWith(icutext::keptFormatter(key, make), value);
}

}  // namespace qv
