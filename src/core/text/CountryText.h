#pragma once
// A country code as people read it: its flag, and the region's name in the
// member's language.

#include <optional>
#include <string>
#include <string_view>

#include "core/text/FormatContext.h"

namespace qv {

// The flag of a two-letter code ("de" and "DE" alike): each letter becomes
// its regional indicator. "—" for an absent code, or one that is not exactly
// two characters as people count them.
std::string countryFlag(const std::optional<std::string>& code);

// The locale's name of the region ("Germany" for "DE" in English); the code
// itself when the locale has no name for it.
std::string countryName(std::string_view code, const FormatContext& context = {});

}  // namespace qv
