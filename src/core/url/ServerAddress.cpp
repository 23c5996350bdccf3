#include "core/url/ServerAddress.h"

#include "core/text/Ascii.h"

namespace qv {
namespace {

constexpr std::size_t kLongestAddress = 4096;

int defaultPort(const std::string& scheme) { return scheme == "https" ? 443 : 80; }

ServerAddress::Parsed refused(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

ServerAddress::Parsed ServerAddress::read(std::string_view given) {
    const std::string_view text = asciiTrimmed(given);
    if (text.empty()) return refused("Enter the server's address.");
    if (text.size() > kLongestAddress) return refused("The server's address is too long.");
    // No guessing of a scheme: "example.org" is not an address.
    const auto url = Url::parse(text);
    if (!url) return refused("The server's address is not a web address (https://…).");
    if (!url->isHttp()) return refused("The server's address must start with https:// or http://.");
    if (!url->host()) return refused("The server's address names no host.");
    // A password in the address would be stored and shown in plain text.
    if (url->hasUserInfo()) return refused("The server's address must not hold a user name or password.");

    std::string origin = url->scheme() + "://" + asciiLowered(*url->host());
    if (url->effectivePort() && *url->effectivePort() != defaultPort(url->scheme()))
        origin += ":" + std::to_string(*url->effectivePort());
    return {ServerAddress(std::string(text), *url, std::move(origin)), {}};
}

std::optional<ServerAddress> ServerAddress::parse(std::string_view text) { return read(text).address; }

}  // namespace qv
