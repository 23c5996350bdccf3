#pragma once
// A place handed to the application from outside (shared text and links, the
// share panel's pending destination, the navigate deep link), to be sent to a
// car's navigation.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct SharedDestination {
    std::string id;     // a fresh random UUID (version 4) for each one made
    std::string value;  // one or more places separated by an empty line

    bool operator==(const SharedDestination&) const = default;

    // Longest value accepted, in UTF-16 code units (what the receiving pages
    // and the car's navigation count in).
    static constexpr std::size_t kMaxLength = 8000;

    // Shared texts and the absolute texts of shared URLs; none when nothing
    // usable remains or the result is too long.
    static std::optional<SharedDestination> initFromShared(const std::vector<std::string>& texts,
                                                           const std::vector<std::string>& urls);
    // "quorvel://navigate?destination=<place>"; none for any other link.
    static std::optional<SharedDestination> initFromDeepLink(std::string_view url);
};

// A random UUID, version 4, as 36 lower-case characters.
std::string makeUuidV4();

// The scheme of a URL text, lower-cased: a letter followed by letters, digits,
// "+", "-" or ".", ending at the first ":". Absent when the text has none.
std::optional<std::string> urlScheme(std::string_view text);

}  // namespace qv
