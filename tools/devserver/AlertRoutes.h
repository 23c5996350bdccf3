#pragma once
// The alerts page's endpoints: the paged event feed and the notification rules.

#include <cstdint>
#include <optional>
#include <span>

#include "Routes.h"

namespace qv::devserver {

// Tried before the car endpoints, whose events answer they replace.
std::span<const Route> alertRoutes();

// The event of that id, of a car or of the server itself; none when it has none.
std::optional<Json> eventWithId(const ServerState& state, std::int64_t id);

}  // namespace qv::devserver
