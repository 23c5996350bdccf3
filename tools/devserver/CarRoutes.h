#pragma once
// The car, history, trip, account, automation and notification endpoints
// (CarRoutes.cpp), tried together with the sign-in routes.

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> carRoutes();

}  // namespace qv::devserver
