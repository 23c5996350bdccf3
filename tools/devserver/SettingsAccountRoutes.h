#pragma once
// The member's own account as the settings page uses it
// (SettingsAccountRoutes.cpp): the virtual-key check and the own password.

#include <optional>

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> settingsAccountRoutes();

// A settings patch's "password": at least 8 characters, it becomes the
// member's password and leaves the patch (it is never kept among the
// settings nor sent back). The refusal to answer when it is no password.
std::optional<Reply> takeOwnPassword(ServerState& state, const RouteRequest& request, Json& patch);

}  // namespace qv::devserver
