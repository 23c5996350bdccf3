#pragma once
// The stored server address as the client understands it.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A server address the client will talk to: an absolute http or https URL
// with a host. Anything else reads as no address.
struct ServerAddress {
    std::string text;    // as stored
    std::string origin;  // "scheme://host[:port]", lower-case scheme and host

    static std::optional<ServerAddress> parse(std::string_view text);
    bool operator==(const ServerAddress& other) const { return text == other.text; }
};

}  // namespace qv
