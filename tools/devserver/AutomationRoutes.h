#pragma once
// The automations page's endpoints: automations and places kept in memory
// (created, changed, run, removed), the address search and the field catalogue.

#include <span>

#include "Routes.h"

namespace qv::devserver {

// Tried before the car and administration endpoints, whose sample answers
// for the same paths they replace.
std::span<const Route> automationRoutes();

}  // namespace qv::devserver
