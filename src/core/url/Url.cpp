#include "core/url/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/text/Ascii.h"

namespace qv {
namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// Schemes curl does not know are still URLs (the client's own links are).
constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME;

std::optional<std::string> part(CURLU* handle, CURLUPart which, unsigned flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(handle, which, &raw, flags) != CURLUE_OK || !raw) return std::nullopt;
    std::unique_ptr<char, CurlTextDeleter> owned(raw);
    return std::string(raw);
}

std::optional<int> portPart(CURLU* handle, unsigned flags) {
    auto text = part(handle, CURLUPART_PORT, flags);
    if (!text) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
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
    UrlHandle handle(curl_url());
    if (!handle) return std::nullopt;
    std::string copy(text);
    if (copy.find('\0') != std::string::npos) return std::nullopt;
    if (curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), kParseFlags) != CURLUE_OK) return std::nullopt;

    auto full = part(handle.get(), CURLUPART_URL);
    auto scheme = part(handle.get(), CURLUPART_SCHEME);
    if (!full || !scheme) return std::nullopt;
    Url url;
    url.text_ = std::move(*full);
    url.scheme_ = asciiLowered(*scheme);
    url.user_ = part(handle.get(), CURLUPART_USER);
    url.password_ = part(handle.get(), CURLUPART_PASSWORD);
    url.host_ = part(handle.get(), CURLUPART_HOST);
    if (url.host_ && url.host_->empty()) url.host_.reset();
    url.port_ = portPart(handle.get(), 0);
    url.effectivePort_ = portPart(handle.get(), CURLU_DEFAULT_PORT);
    url.path_ = part(handle.get(), CURLUPART_PATH).value_or("");
    url.query_ = part(handle.get(), CURLUPART_QUERY);
    url.fragment_ = part(handle.get(), CURLUPART_FRAGMENT);
    return url;
}

std::optional<Url> Url::resolve(std::string_view reference) const {
    if (reference.empty()) {
        // RFC 3986: an empty reference is the base without its fragment.
        auto hash = text_.find('#');
        return parse(std::string_view(text_).substr(0, hash));
    }
    // curl would quietly encode what RFC 3986 forbids; a reference with
    // spaces or control characters is not a URL reference.
    if (std::any_of(reference.begin(), reference.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    if (reference.front() == '#') {
        // curl reads a lone fragment as a relative path.
        auto hash = text_.find('#');
        return parse(std::string(std::string_view(text_).substr(0, hash)) + std::string(reference));
    }
    UrlHandle handle(curl_url());
    if (!handle) return std::nullopt;
    if (curl_url_set(handle.get(), CURLUPART_URL, text_.c_str(), kParseFlags) != CURLUE_OK) return std::nullopt;
    std::string copy(reference);
    // With a base in the handle, curl resolves the reference against it.
    if (curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), kParseFlags) != CURLUE_OK) return std::nullopt;
    auto full = part(handle.get(), CURLUPART_URL);
    if (!full) return std::nullopt;
    return parse(*full);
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
