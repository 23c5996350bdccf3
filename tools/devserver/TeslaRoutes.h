#pragma once
// The car maker's side (TeslaRoutes.cpp): the accounts endpoints, the web
// sign-in pages, removals, and the set-up state the car list carries.

#include <optional>
#include <span>
#include <string>

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> teslaRoutes();
// "/__control/tesla": GET the book; POST set-up fields ("state",
// "can_connect", "account_id", "connected_accounts", "cars", "key_url"; null
// removes one) and "keys_pair" (whether a key check pairs its car).
Reply controlTesla(ServerState& state, const RouteRequest& request);
// A fleet-status refresh of one car: its key pairs unless a test said not,
// and the state turns "ready" once every key is paired.
void takeKeyRefresh(ServerState& state, const std::string& vin);
void takeKeyRefreshOfEveryCar(ServerState& state);
// The set-up state the car list carries in place of its sample's, once changed.
std::optional<Json> teslaSetupOverride(const ServerState& state);
// Whether the car's virtual key is paired, as the set-up state holds it: the
// one answer the car list, the fleet status and the telemetry page give.
std::optional<bool> keyPaired(const ServerState& state, const std::string& vin);

}  // namespace qv::devserver
