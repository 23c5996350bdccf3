#include "core/url/ServerAddress.h"

namespace qv {
namespace {

constexpr std::size_t kLongestAddress = 4096;

std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

int defaultPort(const std::string& scheme) { return scheme == "https" ? 443 : 80; }

ServerAddress::Parsed refused(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

ServerAddress::Parsed ServerAddress::read(std::string_view given) {
    const std::string_view text = trimmed(given);
    if (text.empty()) return refused("Enter the server's address.");
    if (text.size() > kLongestAddress) return refused("The server's address is too long.");
    // No guessing of a scheme: "example.org" is not an address.
    const auto url = Url::parse(text);
    if (!url) return refused("The server's address is not a web address (https://…).");
    if (!url->isHttp()) return refused("The server's address must start with https:// or http://.");
    if (!url->host()) return refused("The server's address names no host.");
    // A password in the address would be stored and shown in plain text.
    if (url->hasUserInfo()) return refused("The server's address must not hold a user name or password.");

    std::string origin = url->scheme() + "://" + lower(*url->host());
    if (url->effectivePort() && *url->effectivePort() != defaultPort(url->scheme()))
        origin += ":" + std::to_string(*url->effectivePort());
    return {ServerAddress(std::string(text), *url, std::move(origin)), {}};
}

std::optional<ServerAddress> ServerAddress::parse(std::string_view text) { return read(text).address; }

}  // namespace qv
