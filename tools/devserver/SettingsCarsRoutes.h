#pragma once
// The settings' car cards (SettingsCarsRoutes.cpp): Anti Mold per car, the
// battery baseline and the re-pricing of past charges, kept as members save
// them.

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> settingsCarsRoutes();

// The car's Anti Mold state in short, as the car list carries it: the same
// state the Anti Mold list holds, so both answers follow every start, stop
// and switch. Absent for a car the list does not hold.
std::optional<Json> antiMoldSummary(ServerState& state, const std::string& vin);

}  // namespace qv::devserver
