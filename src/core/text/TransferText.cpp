#include "core/text/TransferText.h"

#include <unicode/numberformatter.h>

#include <cmath>

#include "core/text/Format.h"
#include "core/text/IcuText.h"
#include "core/text/KeptFormatters.h"
#include "core/text/NumberText.h"

namespace qv {

std::string formatCompactCount(std::int64_t count, const FormatContext& context) {
    if (count > -1'000'000 && count < 1'000'000) return formatGroupedInteger(double(count), context);
    const auto& formatter = icutext::keptFormatter("compact|" + resolvedLocaleId(context), [&] {
        return icu::number::NumberFormatter::withLocale(icutext::localeOf(context))
            .notation(icu::number::Notation::compactShort())
            .precision(icu::number::Precision::maxFraction(1));
    });
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString out = formatter.formatInt(count, status).toString(status);
    if (U_FAILURE(status) || out.isEmpty()) return formatGroupedInteger(double(count), context);
    return icutext::utf8(out);
}

std::string formatMegabytes(std::int64_t bytes, const FormatContext& context) {
    const double megabytes = double(bytes) / 1'000'000.0;
    if (std::fabs(megabytes) >= 10) return std::to_string(std::int64_t(std::round(megabytes))) + " MB";
    const auto& formatter = icutext::keptFormatter("megabytes|" + resolvedLocaleId(context), [&] {
        return icu::number::NumberFormatter::withLocale(icutext::localeOf(context))
            .precision(icu::number::Precision::maxFraction(1))
            .roundingMode(UNUM_ROUND_HALFUP)
            .grouping(UNUM_GROUPING_OFF);
    });
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString out = formatter.formatDouble(megabytes, status).toString(status);
    if (U_FAILURE(status)) return fixedNumberText(megabytes, 1) + " MB";
    return icutext::utf8(out) + " MB";
}

}  // namespace qv
