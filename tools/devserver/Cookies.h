#pragma once
// The two session cookies as this server writes and reads them.

#include <optional>
#include <string>
#include <string_view>

namespace qv::devserver {

inline constexpr std::string_view kSessionCookie = "ts_session";
inline constexpr std::string_view kBackCookie = "ts_back";

std::string sessionCookieHeader(std::string_view value);
std::string backCookieHeader(std::string_view value);
// "name=; Max-Age=0; Path=/": the browser's way of deleting a cookie.
std::string clearedCookieHeader(std::string_view name);
// The same value again with an expiry in the past, which also deletes it.
std::string expiredCookieHeader(std::string_view name, std::string_view value);

// The value of `name` in a request's Cookie header, if it carries one.
std::optional<std::string> cookieValue(std::string_view cookieHeader, std::string_view name);

// 32 lower-case hex digits from the system's random source.
std::string randomToken();

}  // namespace qv::devserver
