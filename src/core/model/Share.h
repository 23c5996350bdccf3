#pragma once
// A car's sharing as its owner sees it: the accounts that may use it and its
// share links. Read strictly: a claimable flag sent as a Boolean, or an entry
// without its identity, fails the whole answer.

#include "core/model/Record.h"

namespace qv {

// One account that can use the car; identity `user_id`.
struct ShareAccessEntry {
    std::int64_t user_id = 0;
    std::optional<std::string> level;  // "view" or "control"
    std::optional<std::string> email;
    std::optional<std::string> name;

    static constexpr std::string_view recordName = "ShareAccessEntry";
    static constexpr auto fields = FieldTable{
        field("user_id", &ShareAccessEntry::user_id),
        field("level", &ShareAccessEntry::level),
        field("email", &ShareAccessEntry::email),
        field("name", &ShareAccessEntry::name),
    };
};

// One share link of the car; identity `token`.
struct ShareLinkEntry {
    std::string token;
    std::optional<std::string> label;
    std::optional<double> expires_at;  // ms since 1970; absent: never expires
    std::optional<double> created_at;
    std::optional<std::string> level;
    std::optional<std::int64_t> claimable;  // non-zero: opening it signed in attaches the car
    std::optional<std::int64_t> claims;

    static constexpr std::string_view recordName = "ShareLinkEntry";
    static constexpr auto fields = FieldTable{
        field("token", &ShareLinkEntry::token),           field("label", &ShareLinkEntry::label),
        field("expires_at", &ShareLinkEntry::expires_at), field("created_at", &ShareLinkEntry::created_at),
        field("level", &ShareLinkEntry::level),           field("claimable", &ShareLinkEntry::claimable),
        field("claims", &ShareLinkEntry::claims),
    };
};

// The answer of GET "/api/app/share/<vin>".
struct ShareInfo {
    std::optional<std::vector<ShareAccessEntry>> access;
    std::optional<std::vector<ShareLinkEntry>> shares;

    static constexpr std::string_view recordName = "ShareInfo";
    static constexpr auto fields = FieldTable{
        field("access", &ShareInfo::access),
        field("shares", &ShareInfo::shares),
    };
};

// The answer to a link's creation.
struct ShareLinkCreated {
    std::optional<std::string> token;

    static constexpr std::string_view recordName = "ShareLinkCreated";
    static constexpr auto fields = FieldTable{field("token", &ShareLinkCreated::token)};
};

// How an account is named: its e-mail (even an empty one), else its name,
// else "user <id>".
std::string shareDisplayName(const ShareAccessEntry& entry);

QV_EXTERN_RECORD_CODEC(ShareAccessEntry)
QV_EXTERN_RECORD_CODEC(ShareLinkEntry)
QV_EXTERN_RECORD_CODEC(ShareInfo)
QV_EXTERN_RECORD_CODEC(ShareLinkCreated)

}  // namespace qv
