#pragma once
// How long ago something happened, in whole words and the member's language:
// "now", "5 minutes ago", "3 hours ago", "yesterday", "last week", "2 years
// ago", where a row has room for more than the short "3m ago".

#include <optional>
#include <string>

#include "core/text/FormatContext.h"

namespace qv {

// The largest calendar unit of the age, whole units toward zero, in the named
// form where the language has one ("yesterday", "last week"). Under a minute,
// and a time in the future (the server's clock ahead of ours), reads "now".
// Empty for an absent or not finite time (milliseconds since 1970).
std::string formatRelativeDate(std::optional<double> ms, const FormatContext& context = {});

// The same in the window's words, which are English, with the figures of the
// member's region: "3 hours ago" for a German member, as every other text of
// the window reads.
std::string formatRelativeDateInWindowWords(std::optional<double> ms, const FormatContext& context = {});

}  // namespace qv
