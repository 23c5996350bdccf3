#pragma once
// The settings' car cards (SettingsCarsRoutes.cpp): Anti Mold per car, the
// battery baseline and the re-pricing of past charges, kept as members save
// them.

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> settingsCarsRoutes();

}  // namespace qv::devserver
