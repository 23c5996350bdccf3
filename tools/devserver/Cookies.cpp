#include "Cookies.h"

#include <array>
#include <random>

namespace qv::devserver {

std::string sessionCookieHeader(std::string_view value) {
    return std::string(kSessionCookie) + "=" + std::string(value) + "; Path=/; HttpOnly; SameSite=Lax";
}

std::string backCookieHeader(std::string_view value) {
    return std::string(kBackCookie) + "=" + std::string(value) + "; Path=/; HttpOnly";
}

std::string clearedCookieHeader(std::string_view name) { return std::string(name) + "=; Max-Age=0; Path=/"; }

std::string expiredCookieHeader(std::string_view name, std::string_view value) {
    return std::string(name) + "=" + std::string(value) + "; Expires=Thu, 01 Jan 1970 00:00:00 GMT; Path=/";
}

std::optional<std::string> cookieValue(std::string_view cookieHeader, std::string_view name) {
    while (!cookieHeader.empty()) {
        const auto end = cookieHeader.find(';');
        auto pair = cookieHeader.substr(0, end);
        cookieHeader = end == std::string_view::npos ? std::string_view{} : cookieHeader.substr(end + 1);
        while (!pair.empty() && (pair.front() == ' ' || pair.front() == '\t')) pair.remove_prefix(1);
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos || pair.substr(0, equals) != name) continue;
        auto value = pair.substr(equals + 1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        return std::string(value);
    }
    return std::nullopt;
}

std::string randomToken() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string token;
    token.reserve(32);
    for (int word = 0; word < 4; ++word) {
        auto bits = static_cast<std::uint32_t>(source());
        for (int digit = 0; digit < 8; ++digit, bits >>= 4) token.push_back(kHex[bits & 0xF]);
    }
    return token;
}

}  // namespace qv::devserver
