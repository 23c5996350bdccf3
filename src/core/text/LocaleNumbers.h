#pragma once
// Numbers as the member types them, in the same locale the number texts are
// shown in (the format context's): a box reads the separator it shows, and a
// figure on screen reads back as the number it was made from. Whatever
// LC_NUMERIC says, shown and typed numbers follow this one locale.

#include <optional>
#include <string>
#include <string_view>

#include "core/text/FormatContext.h"

namespace qv {

// The decimal separator the locale shows ("." in English, "," in German);
// "." where the locale's is not a single ASCII character.
char localeDecimalSeparator(const FormatContext& context = {});

// The digit-grouping separator the locale shows ("," in English, "." in
// German, a narrow no-break space in French), as UTF-8.
std::string localeGroupingSeparator(const FormatContext& context = {});

// The number a shown text spells in the locale's form ("12,4" in German,
// "1,234.5" in English, a "−" as minus); absent for anything else.
std::optional<double> readLocaleNumber(std::string_view text, const FormatContext& context = {});

}  // namespace qv
