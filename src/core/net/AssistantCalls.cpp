#include "core/net/AssistantCalls.h"

#include "core/model/Envelope.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/text/Ascii.h"

namespace qv {

namespace {

constexpr std::size_t kDisconnectAnswerLimit = 1 << 20;

std::string trimmedKey(const std::string& key) { return std::string(asciiTrimmed(key, " \t\r\n\v\f")); }

std::string providerPath(const std::string& provider, std::string_view action) {
    return ApiPath("/api/admin/ai").literal(subscriptionSegment(provider)).literal(action).text();
}

}  // namespace

AIReply postAIChat(const API& api, const AIChatRequest& request) {
    return api.postReturning<AIReply>("/api/app/ai/chat", request);
}

std::string aiStartersPath(const std::optional<std::string>& view, const std::optional<std::string>& vin) {
    ApiPath path("/api/app/ai/starters");
    path.query("view", view ? std::string_view(*view) : std::string_view("dashboard"));
    if (vin && !vin->empty()) path.query("vin", *vin);
    return path.text();
}

AIStarters fetchAIStarters(const API& api, const std::optional<std::string>& view,
                           const std::optional<std::string>& vin) {
    return api.send<AIStarters>(API::makeRequest(aiStartersPath(view, vin), "GET"));
}

AIActionResult sendAIAction(const API& api, const std::string& id, bool confirm) {
    const ApiPath path = std::move(ApiPath("/api/app/ai/actions").segment(id));
    return api.send<AIActionResult>(API::makeRequest(path.text(), confirm ? "POST" : "DELETE", AIActionBody{confirm}));
}

std::vector<std::string> fetchAIModels(const API& api, const std::string& provider,
                                       const std::optional<std::string>& key) {
    AIModelListRequest body{.provider = provider};
    if (key) {
        std::string trimmed = trimmedKey(*key);
        if (!trimmed.empty()) body.key = std::move(trimmed);
    }
    auto answer = api.postReturning<AIModelList>("/api/admin/ai/models", body);
    return answer.models.value_or(std::vector<std::string>{});
}

std::string subscriptionSegment(const std::string& provider) { return provider == "chatgpt" ? "chatgpt" : "xai"; }

XaiConnect connectAIProvider(const API& api, const std::string& provider) {
    return api.postReturning<XaiConnect>(providerPath(provider, "connect"), EmptyObject{});
}

XaiPoll pollAIProvider(const API& api, const std::string& provider, const std::optional<std::string>& loginId) {
    return api.postReturning<XaiPoll>(providerPath(provider, "poll"), SubscriptionLoginBody{loginId});
}

void cancelSubscriptionSignIn(const API& api, const std::string& loginId) noexcept {
    try {
        (void)api.postReturning<XaiPoll>("/api/admin/ai/chatgpt/cancel", SubscriptionLoginBody{loginId});
    } catch (...) {
        // The server drops an abandoned login by itself; nobody waits for this.
    }
}

void disconnectAIProvider(const API& api, const std::string& provider) {
    // Any 2xx: the server has let go of the sign-in whatever its answer says,
    // and the caller reads the settings again anyway.
    (void)api.sendForBytes(API::makeRequest(providerPath(provider, "disconnect"), "POST", EmptyObject{}),
                           kDisconnectAnswerLimit);
}

}  // namespace qv
