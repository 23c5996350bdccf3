#include "core/model/Account.h"

#include <algorithm>
#include <cctype>

namespace qv {

std::optional<UrlParts> parseUrl(std::string_view text) {
    auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
    std::string_view scheme = text.substr(0, schemeEnd);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return std::nullopt;
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    for (char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;  // blanks and controls
    }
    std::string_view rest = text.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find_first_of("?#"));
    auto pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view path = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);

    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        auto close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = host.substr(0, close + 1);
    } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }

    UrlParts parts{std::string(scheme), std::string(host), std::string(path)};
    std::ranges::transform(parts.scheme, parts.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::ranges::transform(parts.host, parts.host.begin(), [](unsigned char c) { return std::tolower(c); });
    return parts;
}

namespace {

std::optional<std::string> lastPathComponent(const std::string& path) {
    auto end = path.find_last_not_of('/');
    if (end == std::string::npos) return std::nullopt;
    auto start = path.rfind('/', end);
    return path.substr(start + 1, end - start);
}

}  // namespace

std::string Summary::virtualKeyDomain(const std::optional<std::string>& storedServerURL) const {
    // The pairing link ends with the domain.
    if (tesla_setup && tesla_setup->key_url) {
        if (auto url = parseUrl(*tesla_setup->key_url)) {
            if (auto last = lastPathComponent(url->path)) return *last;
        }
    }
    if (tesla && tesla->domain && !tesla->domain->empty()) return *tesla->domain;
    if (storedServerURL) {
        if (auto url = parseUrl(*storedServerURL); url && !url->host.empty()) return url->host;
    }
    return std::string(kDefaultConnectionHost);
}

}  // namespace qv
