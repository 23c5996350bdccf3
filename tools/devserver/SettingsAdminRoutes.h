#pragma once
// The administrator's settings (SettingsAdminRoutes.cpp): the streaming
// report, the member list as changed, and the mail and push credentials kept
// the way the server reports them.

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> settingsAdminRoutes();

// A settings patch with its mail and push keys folded into the "smtp" and
// "apns" records the settings report: the password and the signing key are
// never kept, only that the server holds one.
Json foldMailAndPush(const ServerState& state, Json patch);

// The sample member list ("users.json") with the server's own administrator
// account in the entry of its id, so that the list names whoever signs in
// with it, as its sessions do; each member's calls and cost of the month are
// the usage report's.
Json samplePeople(const ServerState& state);

// The usage report ("usage.json") with each member named as the member list
// names them; null without the sample.
Json usageReport(ServerState& state);

}  // namespace qv::devserver
