#pragma once
// Text compared without regard to case, over all of Unicode: full case
// folding, so "STRASSE" and "Straße", "ΣΟΦΊΑ" and "σοφία" fold alike.
// Locale-independent; UTF-8 in and out.

#include <string>
#include <string_view>

namespace qv {

std::string foldCase(std::string_view text);

}  // namespace qv
