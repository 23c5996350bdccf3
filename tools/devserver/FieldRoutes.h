#pragma once
// The data and graphs pages' endpoints: the field catalogue and every numeric
// field's history, generated for the asked window rather than stored.

#include <span>

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> fieldRoutes();
// Any field's history over a window, generated from the car's latest value.
Reply fieldHistory(ServerState& state, const RouteRequest& request);

}  // namespace qv::devserver
