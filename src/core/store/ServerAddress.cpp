#include "core/store/ServerAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace qv {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || !raw) return std::nullopt;
    std::unique_ptr<char, TextDeleter> owned(raw);
    return std::string(raw);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<ServerAddress> ServerAddress::parse(std::string_view text) {
    if (text.empty() || text.size() > 4096) return std::nullopt;
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return std::nullopt;
    std::string owned(text);
    // No guessing of a scheme: "example.org" is not an address.
    if (curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), 0) != CURLUE_OK) return std::nullopt;
    auto scheme = part(url.get(), CURLUPART_SCHEME);
    auto host = part(url.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return std::nullopt;
    std::string lowerScheme = lower(*scheme);
    if (lowerScheme != "http" && lowerScheme != "https") return std::nullopt;
    std::string origin = lowerScheme + "://" + lower(*host);
    if (auto port = part(url.get(), CURLUPART_PORT)) origin += ":" + *port;
    return ServerAddress{owned, origin};
}

}  // namespace qv
