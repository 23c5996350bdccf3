#include "core/url/Url.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <charconv>

#include "core/text/Ascii.h"

namespace qv {
namespace {

constexpr int kHighestPort = 65535;

// A parsed text and what the parser allocated for it; the text must outlive it.
struct Parsed {
    UriUriA uri{};
    bool ok = false;

    explicit Parsed(const std::string& text) {
        const char* errorAt = nullptr;
        ok = uriParseSingleUriA(&uri, text.c_str(), &errorAt) == URI_SUCCESS;
    }
    Parsed() = default;
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;
    ~Parsed() { uriFreeUriMembersA(&uri); }
};

bool present(const UriTextRangeA& range) { return range.first != nullptr; }

std::string textOf(const UriTextRangeA& range) {
    if (!range.first) return {};
    return std::string(range.first, std::size_t(range.afterLast - range.first));
}

std::optional<std::string> optionalText(const UriTextRangeA& range) {
    if (!present(range)) return std::nullopt;
    return textOf(range);
}

bool hasAuthority(const UriUriA& uri) {
    return present(uri.hostText) || uri.hostData.ip6 || present(uri.hostData.ipFuture);
}

// The host as written, an IPv6 or future address in its brackets.
std::string hostOf(const UriUriA& uri) {
    const std::string host = textOf(uri.hostText);
    if (uri.hostData.ip6 || present(uri.hostData.ipFuture)) return "[" + host + "]";
    return host;
}

std::string pathOf(const UriUriA& uri) {
    std::string path;
    if (uri.absolutePath || hasAuthority(uri)) path = "/";
    for (const UriPathSegmentA* segment = uri.pathHead; segment; segment = segment->next) {
        path += textOf(segment->text);
        if (segment->next) path += "/";
    }
    return path;
}

std::optional<int> schemeDefaultPort(const std::string& scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return std::nullopt;
}

// Parts of an absolute URL with a host (a file URL may have none). Absent
// otherwise: a bare host name ("example.com:8080" reads as a scheme), a
// relative reference, a port out of range.
struct Parts {
    std::string scheme;
    std::optional<std::string> userInfo;
    std::optional<std::string> host;
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

std::optional<Parts> partsOf(const UriUriA& uri) {
    if (!present(uri.scheme)) return std::nullopt;
    Parts parts;
    parts.scheme = asciiLowered(textOf(uri.scheme));
    const bool authority = hasAuthority(uri);
    const std::string host = authority ? hostOf(uri) : std::string();
    if (host.empty() && parts.scheme != "file") return std::nullopt;
    if (!host.empty()) parts.host = host;
    if (authority) parts.userInfo = optionalText(uri.userInfo);
    if (const std::string port = textOf(uri.portText); !port.empty()) {
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (error != std::errc() || end != port.data() + port.size() || value > kHighestPort) return std::nullopt;
        parts.port = value;
    }
    parts.path = pathOf(uri);
    parts.query = optionalText(uri.query);
    parts.fragment = optionalText(uri.fragment);
    return parts;
}

std::string textOf(const Parts& parts) {
    std::string text = parts.scheme + "://";
    if (parts.userInfo) text += *parts.userInfo + "@";
    if (parts.host) text += *parts.host;
    if (parts.port) text += ":" + std::to_string(*parts.port);
    text += parts.path;
    if (parts.query) text += "?" + *parts.query;
    if (parts.fragment) text += "#" + *parts.fragment;
    return text;
}

bool isUnreserved(unsigned char c) { return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool isQueryValueAllowed(unsigned char c) {
    if (isAsciiAlnum(c)) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case '!':
        case '$':
        case '\'':
        case '(':
        case ')':
        case '*':
        case ',':
        case ';':
        case ':':
        case '@':
        case '/':
        case '?':
            return true;
        default:
            return false;
    }
}

template <class Allowed>
std::string percentEncode(std::string_view text, Allowed allowed) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (allowed(c)) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    const std::string copy(text);
    if (copy.find('\0') != std::string::npos) return std::nullopt;
    Parsed parsed(copy);
    if (!parsed.ok) return std::nullopt;
    // Resolved against itself, "/a/./b/../c" is "/a/c", as every client sends
    // it; only literal dot segments go ("%2E%2E" is data), and a reference
    // without a scheme is refused.
    Parsed clean;
    clean.ok = uriAddBaseUriExA(&clean.uri, &parsed.uri, &parsed.uri, URI_RESOLVE_STRICTLY) == URI_SUCCESS;
    if (!clean.ok) return std::nullopt;
    auto parts = partsOf(clean.uri);
    if (!parts) return std::nullopt;
    Url url;
    url.text_ = textOf(*parts);
    url.scheme_ = parts->scheme;
    if (parts->userInfo) {
        const auto colon = parts->userInfo->find(':');
        url.user_ = parts->userInfo->substr(0, colon);
        if (colon != std::string::npos) url.password_ = parts->userInfo->substr(colon + 1);
    }
    url.host_ = parts->host;
    url.port_ = parts->port;
    url.effectivePort_ = parts->port ? parts->port : schemeDefaultPort(parts->scheme);
    url.path_ = parts->path;
    url.query_ = parts->query;
    url.fragment_ = parts->fragment;
    return url;
}

std::optional<Url> Url::resolve(std::string_view reference) const {
    // A reference with spaces or control characters is not a URL reference.
    if (std::any_of(reference.begin(), reference.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    const std::string copy(reference);
    Parsed base(text_);
    Parsed relative(copy);
    if (!base.ok || !relative.ok) return std::nullopt;
    Parsed resolved;
    resolved.ok = uriAddBaseUriExA(&resolved.uri, &relative.uri, &base.uri, URI_RESOLVE_STRICTLY) == URI_SUCCESS;
    if (!resolved.ok) return std::nullopt;
    auto parts = partsOf(resolved.uri);
    if (!parts) return std::nullopt;
    return parse(textOf(*parts));
}

std::optional<Url> Url::origin() const {
    if (!host_) return std::nullopt;
    std::string text = scheme_ + "://" + *host_;
    if (port_) text += ":" + std::to_string(*port_);
    return parse(text);
}

bool operator==(const Url& a, const Url& b) {
    auto lowerHost = [](const std::optional<std::string>& host) {
        return host ? std::optional<std::string>(asciiLowered(*host)) : std::nullopt;
    };
    return a.scheme_ == b.scheme_ && lowerHost(a.host_) == lowerHost(b.host_) && a.effectivePort_ == b.effectivePort_ &&
           a.user_ == b.user_ && a.password_ == b.password_ && a.path_ == b.path_ && a.query_ == b.query_ &&
           a.fragment_ == b.fragment_;
}

bool hostsRelated(const Url& a, const Url& b) {
    if (!a.host() || !b.host()) return false;
    const std::string hostA = asciiLowered(*a.host());
    const std::string hostB = asciiLowered(*b.host());
    if (hostA == hostB) return true;
    auto isSubdomain = [](const std::string& host, const std::string& parent) {
        return host.size() > parent.size() + 1 && host.ends_with(parent) &&
               host[host.size() - parent.size() - 1] == '.';
    };
    return isSubdomain(hostA, hostB) || isSubdomain(hostB, hostA);
}

std::string encodePathSegment(std::string_view text) { return percentEncode(text, isUnreserved); }

std::string encodeQueryValue(std::string_view text) { return percentEncode(text, isQueryValueAllowed); }

bool isValidVin(std::string_view vin) {
    if (vin.size() != 17) return false;
    return std::all_of(vin.begin(), vin.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z' && c != 'I' && c != 'O' && c != 'Q');
    });
}

bool isValidCommandName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
    });
}

}  // namespace qv
