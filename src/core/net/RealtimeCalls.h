#pragma once
// The temporary realtime session of the driving view: its status with the
// weekly quota, and the start, heartbeat and stop actions. The token names a
// session; it is a secret of the session and never logged.

#include <optional>
#include <string>

#include "core/model/RealtimeStatus.h"

namespace qv {

class API;

inline constexpr std::string_view kRealtimePath = "/api/app/driving/realtime";

// GET the status and the quota.
RealtimeStatus fetchRealtimeStatus(const API& api);
// POST {"action", "token"[, "vin"]}; the VIN goes only with "start".
RealtimeStatus sendRealtime(const API& api, const std::string& action, const std::string& token,
                            const std::optional<std::string>& vin = std::nullopt);

}  // namespace qv
