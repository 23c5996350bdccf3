#pragma once
// The server's Apple Push set-up as an administrator sees it: no key
// material, only whether a signing key is stored.

#include "core/model/Record.h"

namespace qv {

struct ApnsInfo {
    std::optional<std::string> team_id;
    std::optional<std::string> key_id;
    std::optional<std::string> bundle_id;
    std::optional<bool> has_key;
    std::optional<bool> configured;
    std::optional<std::int64_t> devices;

    bool operator==(const ApnsInfo&) const = default;
    static constexpr std::string_view recordName = "ApnsInfo";
    static constexpr auto fields = FieldTable{
        field("team_id", &ApnsInfo::team_id),       field("key_id", &ApnsInfo::key_id),
        field("bundle_id", &ApnsInfo::bundle_id),   field("has_key", &ApnsInfo::has_key),
        field("configured", &ApnsInfo::configured), field("devices", &ApnsInfo::devices),
    };
};

QV_EXTERN_RECORD_CODEC(ApnsInfo)

}  // namespace qv
