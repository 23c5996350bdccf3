#pragma once
// A count with its noun: "1 car", "2 cars", "12,345 signals". The figure is
// grouped in the member's locale; the noun's form is picked by ICU's plural
// rules of the language the words are written in (English), so that no
// locale turns "0 cars" into "0 car". Texts are UTF-8.

#include <string>
#include <string_view>

#include "core/text/FormatContext.h"

namespace qv {

// `count` truncated to a whole number, then `one` or `other` after it.
std::string formatCount(double count, std::string_view one, std::string_view other, const FormatContext& context = {});

}  // namespace qv
