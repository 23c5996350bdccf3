#pragma once
// The assistant's server calls: the chat turn, the starters, the decision on a
// proposed action, and the administrator's model list and subscription
// sign-in by device code. None keeps state, sets its own timeout or retries.

#include <optional>
#include <string>
#include <vector>

#include "core/model/AssistantChat.h"

namespace qv {

class API;

// POST "/api/app/ai/chat".
AIReply postAIChat(const API& api, const AIChatRequest& request);

// "/api/app/ai/starters?view=…[&vin=…]": "dashboard" without a page name (an
// empty name is sent empty); the car only when not empty.
std::string aiStartersPath(const std::optional<std::string>& view, const std::optional<std::string>& vin);
AIStarters fetchAIStarters(const API& api, const std::optional<std::string>& view,
                           const std::optional<std::string>& vin);

// POST (carry out) or DELETE (decline) "/api/app/ai/actions/<id>" with
// {"confirm": …}; the result is read leniently.
AIActionResult sendAIAction(const API& api, const std::string& id, bool confirm);

// POST "/api/admin/ai/models"; the key is trimmed and left out when blank.
// No "models" in the answer gives an empty list.
std::vector<std::string> fetchAIModels(const API& api, const std::string& provider,
                                       const std::optional<std::string>& key);

// "chatgpt" for exactly "chatgpt", "xai" for every other provider text.
std::string subscriptionSegment(const std::string& provider);

// POST "/api/admin/ai/<segment>/connect" with {}.
XaiConnect connectAIProvider(const API& api, const std::string& provider);
// POST "/api/admin/ai/<segment>/poll" with "loginId" when known.
XaiPoll pollAIProvider(const API& api, const std::string& provider, const std::optional<std::string>& loginId);
// POST "/api/admin/ai/chatgpt/cancel"; never fails: every error, cancellation
// included, is dropped.
void cancelSubscriptionSignIn(const API& api, const std::string& loginId) noexcept;
// POST "/api/admin/ai/<segment>/disconnect" with {}; any 2xx answer is a
// success and is dropped.
void disconnectAIProvider(const API& api, const std::string& provider);

}  // namespace qv
