#pragma once
// The Diagnosis page's history endpoints: a field's history and the spark
// series, with thirty days of pack, isolation and tyre samples made relative
// to now (one healthy car, one whose cells drift apart and whose rear left
// tyre loses air), so the page shows trends whichever day it runs.

#include <span>

#include "Routes.h"

namespace qv::devserver {

// Tried before the car endpoints, whose spark answer it extends.
std::span<const Route> diagnosisRoutes();
// A field's history as the Diagnosis page asks for it (no end of window).
Reply diagnosisHistory(ServerState& state, const RouteRequest& request);

}  // namespace qv::devserver
