#include "core/net/SetCookie.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <string_view>

#include "core/net/CookieDate.h"
#include "core/text/Ascii.h"

namespace qv {
namespace {

// RFC 6265bis: a longer cookie, or a longer attribute value, is not one a
// server of ours would send.
constexpr std::size_t kMaxNameAndValue = 4096;
constexpr std::size_t kMaxAttributeValue = 1024;

// A control character (a tab excepted) would break the Cookie header that
// carries the value back, or cut it where the value is stored.
bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

bool isIpAddress(const std::string& host) {
    if (host.starts_with('[')) return true;  // IPv6, as the URL parser writes it
    if (host.empty()) return false;
    for (char c : host)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    return true;
}

// RFC 6265 5.1.3, with the attribute's leading dot dropped.
bool domainMatches(const std::string& host, std::string domain) {
    if (domain.starts_with('.')) domain.erase(0, 1);
    if (domain.empty()) return false;
    domain = asciiLowered(domain);
    if (host == domain) return true;
    return !isIpAddress(host) && host.size() > domain.size() && host.ends_with(domain) &&
           host[host.size() - domain.size() - 1] == '.';
}

std::optional<long long> parseMaxAge(std::string_view text) {
    // RFC 6265 5.2.2: an optional "-" and digits only, else the attribute is ignored.
    std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    long long value = 0;
    auto [end, error] =
        std::from_chars(text.data() + (text.starts_with('-') ? 1 : 0), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return text.starts_with('-') ? -1 : 1LL << 40;  // far past or future
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return text.starts_with('-') ? -value : value;
}

std::optional<ResponseCookie> parseOne(std::string_view field, const std::string& host, long long now) {
    auto semicolon = field.find(';');
    std::string_view pair = field.substr(0, semicolon);
    auto equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    ResponseCookie cookie{std::string(asciiTrimmed(pair.substr(0, equals), " \t")),
                          std::string(asciiTrimmed(pair.substr(equals + 1), " \t"))};
    if (cookie.name.empty()) return std::nullopt;
    // Ignored whole, so that the cookie already stored stays.
    if (hasControlCharacter(field) || cookie.name.size() + cookie.value.size() > kMaxNameAndValue) return std::nullopt;

    std::optional<long long> maxAge;
    std::optional<long long> expires;
    std::string_view rest = semicolon == std::string_view::npos ? std::string_view() : field.substr(semicolon + 1);
    while (!rest.empty()) {
        auto next = rest.find(';');
        std::string_view attribute = rest.substr(0, next);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        auto attributeEquals = attribute.find('=');
        const std::string name = asciiLowered(asciiTrimmed(attribute.substr(0, attributeEquals), " \t"));
        std::string_view value = attributeEquals == std::string_view::npos
                                     ? std::string_view()
                                     : asciiTrimmed(attribute.substr(attributeEquals + 1), " \t");
        if (value.size() > kMaxAttributeValue) continue;
        if (name == "max-age") {
            if (auto parsed = parseMaxAge(value)) maxAge = parsed;
        } else if (name == "expires") {
            if (auto when = parseCookieDate(value)) expires = when;
        } else if (name == "domain") {
            if (!value.empty() && !domainMatches(host, std::string(value))) return std::nullopt;
        }
    }
    // Max-Age wins over Expires (RFC 6265 5.3, step 3).
    if (maxAge)
        cookie.expired = *maxAge <= 0;
    else if (expires)
        cookie.expired = *expires <= now;
    return cookie;
}

}  // namespace

std::vector<ResponseCookie> parseSetCookies(const HeaderFields& fields, const Url& url) {
    return parseSetCookies(fields, url, (long long)std::time(nullptr));
}

std::vector<ResponseCookie> parseSetCookies(const HeaderFields& fields, const Url& url, long long now) {
    std::vector<ResponseCookie> out;
    const std::string host = asciiLowered(url.host().value_or(""));
    for (const auto& field : fields) {
        if (asciiLowered(field.name) != "set-cookie") continue;
        if (auto cookie = parseOne(field.value, host, now)) out.push_back(std::move(*cookie));
    }
    return out;
}

}  // namespace qv
