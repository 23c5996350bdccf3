#include "core/text/LocaleNumbers.h"

#include <unicode/dcfmtsym.h>

#include <map>
#include <optional>
#include <string>

#include "core/text/IcuText.h"
#include "core/text/NumberText.h"

namespace qv {
namespace {

icu::UnicodeString symbol(icu::DecimalFormatSymbols::ENumberFormatSymbol which, const FormatContext& context) {
    // Loading a locale's symbols costs far more than the figure they serve:
    // they are read once per locale, as the number formatters are built.
    thread_local std::map<std::string, std::optional<icu::DecimalFormatSymbols>> kept;
    const std::string locale = resolvedLocaleId(context);
    auto it = kept.find(locale);
    if (it == kept.end()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols symbols(icu::Locale(locale.c_str()), status);
        it = kept.emplace(locale, U_FAILURE(status) ? std::nullopt : std::optional(symbols)).first;
    }
    return it->second ? it->second->getConstSymbol(which) : icu::UnicodeString();
}

void removeAll(std::string& text, std::string_view part) {
    if (part.empty()) return;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

char localeDecimalSeparator(const FormatContext& context) {
    const icu::UnicodeString separator = symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, context);
    return separator.length() == 1 && separator[0] < 0x80 ? char(separator[0]) : '.';
}

std::string localeGroupingSeparator(const FormatContext& context) {
    return icutext::utf8(symbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, context));
}

std::optional<double> readLocaleNumber(std::string_view text, const FormatContext& context) {
    std::string plain(text);
    removeAll(plain, localeGroupingSeparator(context));
    for (auto at = plain.find("\u2212"); at != std::string::npos; at = plain.find("\u2212", at))
        plain.replace(at, 3, "-");
    const char separator = localeDecimalSeparator(context);
    if (separator != '.') {
        if (plain.find('.') != std::string::npos) return std::nullopt;
        for (char& c : plain)
            if (c == separator) c = '.';
    }
    return readNumberText(plain);
}

}  // namespace qv
