#include "core/model/Derived.h"

#include <unicode/datefmt.h>
#include <unicode/numberformatter.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "core/model/Lenient.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/IcuText.h"
#include "core/text/KeptFormatters.h"

namespace qv {
namespace {

// The member's locale as every other text resolves it: ICU's own default
// under the C locale has no grouping ("€ 2131.48").
icu::Locale icuLocale(std::string_view id) { return icutext::localeOf({std::string(id), {}, {}}); }

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    std::array<char, 400> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                std::clamp(decimals, 0, 17));
    return std::string(buffer.data(), result.ptr);
}

std::string formatCurrency(double amount, const std::optional<std::string>& currencyCode, std::string_view locale) {
    std::string code = currencyCode && !currencyCode->empty() ? *currencyCode : "EUR";
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

    UErrorCode status = U_ZERO_ERROR;
    icu::CurrencyUnit unit(icu::StringPiece(code), status);
    if (U_SUCCESS(status)) {
        const UChar* isoCode = unit.getISOCurrency();
        int standardDigits = ucurr_getDefaultFractionDigits(isoCode, &status);
        if (U_FAILURE(status)) standardDigits = 2;
        status = U_ZERO_ERROR;
        const icu::Locale resolved = icuLocale(locale);
        const std::string key = std::string("currency|") + resolved.getName() + "|" + code;
        const auto& formatter = icutext::keptFormatter(key, [&] {
            return icu::number::NumberFormatter::withLocale(resolved).unit(unit).precision(
                icu::number::Precision::minMaxFraction(std::min(standardDigits, 2), 2));
        });
        auto formatted = formatter.formatDouble(amount, status);
        if (U_SUCCESS(status)) {
            auto text = toUtf8(formatted.toString(status));
            if (U_SUCCESS(status) && !text.empty()) return text;
        }
    }
    return formatFixed(amount, 2) + " " + currencyCode.value_or("");
}

std::string formatMinutes(double minutes) {
    auto rounded = roundedInt64(minutes);
    if (!rounded) return "—";
    std::int64_t n = std::max<std::int64_t>(*rounded, 1);
    if (n < 60) return std::to_string(n) + " min";
    if (n < 1440) {
        std::int64_t h = n / 60, m = n % 60;
        return m == 0 ? std::to_string(h) + " h" : std::to_string(h) + " h " + std::to_string(m) + " min";
    }
    std::int64_t d = n / 1440, r = n % 1440;
    std::int64_t hours = *roundedInt64(static_cast<double>(r) / 60.0);
    if (hours >= 1 && hours <= 23) return std::to_string(d) + " d " + std::to_string(hours) + " h";
    auto days = roundedInt64(static_cast<double>(n) / 1440.0);
    return std::to_string(days.value_or(d)) + " d";
}

std::string formatRoundedDecimal(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    double scale = std::pow(10.0, decimals);
    double r = std::round(value * scale) / scale;  // std::round goes half away from zero
    if (r == 0) r = 0;                             // no "-0" for a value that rounds to zero
    if (!std::isfinite(r)) return formatFixed(r, 0);
    if (std::trunc(r) == r) return formatFixed(r, 0);
    std::string text = formatFixed(r, decimals);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

void loadLocaleFormats() {
    const double now = double(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    formatMonthDay(now);
    formatNumber(78.5);
}

}  // namespace qv
