#pragma once
// What the share handler was handed — links, files and texts from its command
// line or a drop — read into the texts, links and type names that the share
// is folded from. Reading is bounded: at most 8 items, none started after
// 10 s, regular files only and never more bytes than their kind allows.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/SharedDestination.h"

namespace qv::app::share {

inline constexpr std::size_t kSharedItemLimit = 8;
inline constexpr std::chrono::seconds kSharedReadBudget{10};

enum class SharedKind { link, text, card, geo };

struct SharedItem {
    SharedKind kind = SharedKind::text;
    std::string data;  // the link, the text or the card's bytes
    std::string type;  // what it was offered as, for the share record

    bool operator==(const SharedItem&) const = default;
};

struct SharedRead {
    std::vector<std::string> texts;
    std::vector<std::string> links;
    std::vector<std::string> types;  // without repeats, in the order first seen
};

// One argument of "quorvel-share URL|FILE|TEXT": a geo: link, a web or map
// link, a file (a path or a file: link; a card when it is named .vcf/.vcard
// or starts as one, else text) or else the text itself. None for a file that
// cannot be read, is not a regular file or is over its kind's limit.
std::optional<SharedItem> itemFromArgument(std::string_view argument);

// The items' texts and links in their order; items past the eighth and those
// not started before `deadline` are skipped.
SharedRead readSharedItems(const std::vector<SharedItem>& items, std::chrono::steady_clock::time_point deadline =
                                                                     std::chrono::steady_clock::time_point::max());

// The command line's arguments, read as items one after another.
SharedRead readArguments(const std::vector<std::string>& arguments,
                         std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

// The folding into one destination.
std::optional<SharedDestination> destinationFrom(const SharedRead& read);

}  // namespace qv::app::share
