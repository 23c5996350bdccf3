#pragma once
// The driving view's temporary realtime session: its status with a weekly
// quota of three sessions of 15 minutes, and start, heartbeat and stop.

#include <span>

#include "Routes.h"

namespace qv::devserver {

// Tried before the car endpoints, whose "/api/app/driving/:vin" would take the path.
std::span<const Route> realtimeRoutes();

}  // namespace qv::devserver
