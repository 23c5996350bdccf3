#pragma once
// The assistant as the local server plays it: starters per page, replies that
// show every kind of answer (Markdown text, sources, changes, a confirmation,
// drive and charge cards, choices), the daily quota and its limit, errors on
// request, the decisions on proposed actions, the administrator's model lists
// and a device-code sign-in that is approved on the second poll.
//
// What the member types picks the reply: "drive", "charge", "lock", "remove",
// "rename", "sources"; "error 403" (404, 429, 503) answers that error.

#include <span>

#include "Routes.h"

namespace qv::devserver {

std::span<const Route> assistantRoutes();

// Saved assistant settings ("ai_provider", "ai_model", …) also show in the
// "ai" status of the settings, as the server reports them.
Json foldAssistantKeys(const ServerState& state, Json patch);

}  // namespace qv::devserver
