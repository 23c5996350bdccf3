#pragma once
// The charging pages' endpoints: the charging history (the sample sessions,
// and with QUORVEL_SAMPLE_CHARGING_YEAR=1 a generated year of sessions for
// both cars before now) and the bucketed history of a session's power and
// battery level.

#include <optional>
#include <span>

#include "Routes.h"

namespace qv::devserver {

// Tried before the car endpoints, whose charging answer they replace.
std::span<const Route> chargingRoutes();
// Every charging session of both cars, newest first: what the charging
// history pages through, and so what an export packs.
Json chargingSessions(const ServerState& state);
// A charge curve: a window on one of the car's sessions asking for its power
// or battery level; none for any other history request.
std::optional<Reply> chargingCurveHistory(ServerState& state, const RouteRequest& request);

}  // namespace qv::devserver
