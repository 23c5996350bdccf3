#pragma once
// Recorded tracks of generated drives: one position a second along a road
// that winds between the drive's two ends, with speed, power, consumption,
// charge and temperatures that follow the road. The same drive always gives
// the same track.

#include "core/json/Json.h"

namespace qv::devserver {

// The drive's samples as "/api/app/drive/:id" sends them ("points").
Json trackPoints(const Json& drive);

// The drive's route as "/api/app/drives/routes" sends it: every `step`-th
// position, cut into a new segment where the car stood still; `metric` picks
// the value (absent or "wh": none, consumption rides along as whPerKm).
Json routeRecord(const Json& drive, int step, const std::string& metric);

}  // namespace qv::devserver
