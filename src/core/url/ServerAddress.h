#pragma once
// The address of the server the client talks to, in the one form that every
// part of the client reads: the store, the sign-in page, the request builder.

#include <optional>
#include <string>
#include <string_view>

#include "core/url/Url.h"

namespace qv {

// An absolute http or https URL with a host and without user info. Its path
// is kept but plays no part: requests name absolute paths.
class ServerAddress {
public:
    struct Parsed;
    // The address, or a sentence for the member saying why the text is none.
    static Parsed read(std::string_view text);
    static std::optional<ServerAddress> parse(std::string_view text);

    // As given, without surrounding spaces: stored texts stay as they were.
    const std::string& text() const { return text_; }
    const Url& url() const { return url_; }
    // "scheme://host[:port]": scheme and host in lower case, no default port.
    const std::string& origin() const { return origin_; }

    // The same server: cookies and sessions belong to an origin, so that
    // "https://h", "https://H:443/" and "https://h/base" are one server.
    bool sameOrigin(const ServerAddress& other) const { return origin_ == other.origin_; }
    bool operator==(const ServerAddress& other) const { return text_ == other.text_; }

private:
    ServerAddress(std::string text, Url url, std::string origin)
        : text_(std::move(text)), url_(std::move(url)), origin_(std::move(origin)) {}

    std::string text_;
    Url url_;
    std::string origin_;
};

struct ServerAddress::Parsed {
    std::optional<ServerAddress> address;
    std::string error;  // empty when there is an address
};

}  // namespace qv
