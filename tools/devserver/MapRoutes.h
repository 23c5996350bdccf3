#pragma once
// The maps' endpoints: the recorded routes of a period, page by page.

#include <span>

#include "Routes.h"

namespace qv::devserver {

// Tried before the drive endpoints, whose "/api/app/drive/:id" it does not shadow.
std::span<const Route> mapRoutes();

}  // namespace qv::devserver
