#pragma once
// The server's answer about the driving view's temporary realtime session:
// whether the session of the token sent runs, and the week's quota.

#include <cstdint>
#include <optional>

#include "core/model/Record.h"

namespace qv {

struct RealtimeStatus {
    bool active = false;
    std::optional<std::int64_t> remaining;        // sessions left this week
    std::int64_t limit = 0;                       // sessions per week; 0: unlimited
    std::optional<std::int64_t> session_minutes;  // 0: until the view closes
    std::optional<double> resets_at;              // ms; when the weekly count starts again
    std::optional<double> ends_at;                // ms; end of the running session

    bool operator==(const RealtimeStatus&) const = default;
    static constexpr std::string_view recordName = "RealtimeStatus";
    static constexpr auto fields = FieldTable{
        field("active", &RealtimeStatus::active),       field("remaining", &RealtimeStatus::remaining),
        field("limit", &RealtimeStatus::limit),         field("session_minutes", &RealtimeStatus::session_minutes),
        field("resets_at", &RealtimeStatus::resets_at), field("ends_at", &RealtimeStatus::ends_at),
    };
};
QV_EXTERN_RECORD_CODEC(RealtimeStatus)

}  // namespace qv
