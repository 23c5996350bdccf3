#pragma once
// The app shell's endpoints (ShellRoutes.cpp): the rendered car pictures and
// the navigation request of the send panel. Tried before the car routes, so
// that the navigation request wins over the general command route.

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> shellRoutes();

}  // namespace qv::devserver
