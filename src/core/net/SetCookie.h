#pragma once
// Reads the Set-Cookie fields of an answer (the essentials of RFC 6265). The
// client keeps no cookie jar: callers take the few cookies they know by name.

#include <string>
#include <vector>

#include "core/http/HttpTransport.h"
#include "core/url/Url.h"

namespace qv {

struct ResponseCookie {
    std::string name;
    std::string value;
    // Max-Age of 0 or less, or an Expires in the past: the server removes it.
    bool expired = false;
    bool operator==(const ResponseCookie&) const = default;
};

// The cookies that the fields set for `url`, in the order of the fields.
// Fields that do not parse, and cookies whose Domain does not cover the
// answer's host, are left out; Path, Secure, HttpOnly, SameSite are ignored.
// `now` is seconds since 1970 (tests fix it).
std::vector<ResponseCookie> parseSetCookies(const HeaderFields& fields, const Url& url);
std::vector<ResponseCookie> parseSetCookies(const HeaderFields& fields, const Url& url, long long now);

}  // namespace qv
