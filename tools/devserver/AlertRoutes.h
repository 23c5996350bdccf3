#pragma once
// The alerts page's endpoints: the paged event feed and the notification rules.

#include <span>

#include "Routes.h"

namespace qv::devserver {

// Tried before the car endpoints, whose events answer they replace.
std::span<const Route> alertRoutes();

}  // namespace qv::devserver
