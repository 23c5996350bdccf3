#pragma once
// The date of a cookie's Expires attribute, read as RFC 6265 (5.1.1) reads
// it: the many forms servers write ("Sun, 06 Nov 1994 08:49:37 GMT",
// "Sunday, 06-Nov-94 …", asctime) by their tokens, two-digit years included.

#include <optional>
#include <string_view>

namespace qv {

// Seconds since 1970 (UTC); absent when the text is no cookie date (then the
// attribute is ignored).
std::optional<long long> parseCookieDate(std::string_view text);

}  // namespace qv
