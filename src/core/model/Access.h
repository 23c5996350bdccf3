#pragma once
// Who may use which car, and the cars' share links (administration).

#include "core/model/Admin.h"
#include "core/model/Record.h"

namespace qv {

// One member's access to a car; identity `user_id`.
struct AccessGrant {
    std::int64_t user_id = 0;
    std::optional<std::string> level;  // "control": the member can send commands
    std::optional<std::string> email;
    std::optional<std::string> name;

    static constexpr std::string_view recordName = "AccessGrant";
    static constexpr auto fields = FieldTable{
        field("user_id", &AccessGrant::user_id),
        field("level", &AccessGrant::level),
        field("email", &AccessGrant::email),
        field("name", &AccessGrant::name),
    };
};

// One share link of a car; identity `token`.
struct ShareLinkInfo {
    std::string token;
    std::optional<std::string> vin;
    std::optional<double> expires_at;
    std::optional<double> created_at;
    std::optional<std::string> label;
    std::optional<std::string> level;
    std::optional<JSONValue> claimable;  // of whatever type the server sends
    std::optional<double> claims;

    static constexpr std::string_view recordName = "ShareLinkInfo";
    static constexpr auto fields = FieldTable{
        field("token", &ShareLinkInfo::token),           field("vin", &ShareLinkInfo::vin),
        field("expires_at", &ShareLinkInfo::expires_at), field("created_at", &ShareLinkInfo::created_at),
        field("label", &ShareLinkInfo::label),           field("level", &ShareLinkInfo::level),
        field("claimable", &ShareLinkInfo::claimable),   field("claims", &ShareLinkInfo::claims),
    };
};

// One car with its owner, dashboard visibility, grants and links; identity `vin`.
struct AccessVehicle {
    std::string vin;
    std::optional<std::string> name;
    std::optional<std::string> owner_email;
    std::optional<bool> dashboard_own;
    std::optional<bool> dashboard_shown;
    std::optional<std::vector<AccessGrant>> access;
    std::optional<std::vector<ShareLinkInfo>> shares;

    static constexpr std::string_view recordName = "AccessVehicle";
    static constexpr auto fields = FieldTable{
        field("vin", &AccessVehicle::vin),
        field("name", &AccessVehicle::name),
        field("owner_email", &AccessVehicle::owner_email),
        field("dashboard_own", &AccessVehicle::dashboard_own),
        field("dashboard_shown", &AccessVehicle::dashboard_shown),
        field("access", &AccessVehicle::access),
        field("shares", &AccessVehicle::shares),
    };
};

// The answer of "/api/admin/access": every car of the server and its members.
struct AccessResponse {
    std::optional<std::vector<AccessVehicle>> vehicles;
    std::optional<std::vector<AdminUser>> users;

    static constexpr std::string_view recordName = "AccessResponse";
    static constexpr auto fields = FieldTable{
        field("vehicles", &AccessResponse::vehicles),
        field("users", &AccessResponse::users),
    };
};

QV_EXTERN_RECORD_CODEC(AccessGrant)
QV_EXTERN_RECORD_CODEC(ShareLinkInfo)
QV_EXTERN_RECORD_CODEC(AccessVehicle)
QV_EXTERN_RECORD_CODEC(AccessResponse)

}  // namespace qv
