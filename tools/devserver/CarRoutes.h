#pragma once
// The car, history, trip, account, automation and notification endpoints
// (CarRoutes.cpp), tried together with the sign-in routes.

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> carRoutes();

// The car's driving record as "/api/app/driving/<vin>" answers it now; absent
// for a car this server does not hold.
std::optional<Json> carDrivingRecord(const ServerState& state, const std::string& vin);

}  // namespace qv::devserver
