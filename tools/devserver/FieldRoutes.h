#pragma once
// The data and graphs pages' endpoints: the field catalogue and every numeric
// field's history, generated for the asked window rather than stored.

#include <span>

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> fieldRoutes();

}  // namespace qv::devserver
