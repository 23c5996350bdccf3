#pragma once
// The member's push devices: the list, forgetting one, and a test push.

#include <span>

#include "Routes.h"

namespace qv::devserver {

// Tried before the administration endpoints.
std::span<const Route> settingsPushRoutes();

}  // namespace qv::devserver
