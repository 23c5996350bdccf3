#pragma once
// How long ago something happened, in whole words and the member's language:
// "now", "5 minutes ago", "3 hours ago", "yesterday", "last week", "2 years
// ago". A named day, week, month or year where the language has one.

#include <string>

#include "core/text/FormatContext.h"

namespace qv {

// `ms` and the context's clock in milliseconds since 1970; a time in the
// future reads as "now".
std::string formatRelativeDate(double ms, const FormatContext& context = {});

}  // namespace qv
