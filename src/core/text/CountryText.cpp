#include "core/text/CountryText.h"

#include "core/text/Format.h"
#include "core/text/Graphemes.h"
#include "core/text/IcuText.h"

namespace qv {

std::string countryFlag(const std::optional<std::string>& code) {
    if (!code) return std::string(kMissing);
    icu::UnicodeString text = icutext::unicode(*code);
    if (graphemeCount(*code) != 2) return std::string(kMissing);
    text.toUpper(icu::Locale::getRoot());
    icu::UnicodeString flag;
    int scalars = 0;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 indicator = 0x1F1E6 + text.char32At(i) - 0x41;
        if (indicator < 0 || indicator > 0x10FFFF || (indicator >= 0xD800 && indicator <= 0xDFFF)) continue;
        flag.append(indicator);
        ++scalars;
    }
    return scalars == 2 ? icutext::utf8(flag) : std::string(kMissing);
}

std::string countryName(std::string_view code, const FormatContext& context) {
    const std::string region(code);
    const icu::Locale place("", region.c_str());
    icu::UnicodeString name;
    place.getDisplayCountry(icutext::localeOf(context), name);
    const std::string text = icutext::utf8(name);
    // ICU echoes a region it does not know.
    return text.empty() ? region : text;
}

}  // namespace qv
