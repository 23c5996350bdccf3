#include "core/text/LocaleNumbers.h"

#include <unicode/dcfmtsym.h>

#include "core/text/IcuText.h"
#include "core/text/NumberText.h"

namespace qv {
namespace {

icu::UnicodeString symbol(icu::DecimalFormatSymbols::ENumberFormatSymbol which, const FormatContext& context) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icutext::localeOf(context), status);
    if (U_FAILURE(status)) return {};
    return symbols.getConstSymbol(which);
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
