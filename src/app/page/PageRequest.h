#pragma once
// What one part of the application hands to a page: a search text to seed
// its search field, a car command to prepare (never to send: the page asks
// the member first), or a settings section to scroll to.

#include <QString>
#include <optional>

namespace qv::app {

enum class PageRequestKind { query, command, settingsAnchor };

// Where a command to prepare came from, so that the page can say so when it
// asks the member: a link that opened the application, or the search palette.
enum class CommandSource { link, search };

// The Map page's replay of one recorded drive: a command request whose
// argument is the drive's id, sent by the drives page's sheet.
inline constexpr const char* kReplayDriveRequest = "replay-drive";

// The car accounts page of another member: a command request whose argument
// is the member's id, sent by the people card.
inline constexpr const char* kAccountsOwnerRequest = "accounts-owner";

struct PageRequest {
    PageRequestKind kind = PageRequestKind::query;
    QString text;                                // the query, the command's name or the anchor
    std::optional<QString> argument;             // a command's argument; none for the other kinds
    CommandSource source = CommandSource::link;  // a command's; unused by the other kinds

    static PageRequest query(QString text) { return {PageRequestKind::query, std::move(text), std::nullopt}; }
    static PageRequest command(QString name, std::optional<QString> argument,
                               CommandSource source = CommandSource::link) {
        return {PageRequestKind::command, std::move(name), std::move(argument), source};
    }
    static PageRequest settingsAnchor(QString anchor) {
        return {PageRequestKind::settingsAnchor, std::move(anchor), std::nullopt};
    }

    bool operator==(const PageRequest&) const = default;
};

}  // namespace qv::app
