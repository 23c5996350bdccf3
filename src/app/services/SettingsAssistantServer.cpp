#include "app/services/SettingsAssistantServer.h"

#include "core/net/API.h"
#include "core/net/AssistantCalls.h"

namespace qv::app::settingsassistant {

std::vector<std::string> fetchModels(const std::string& provider, const std::optional<std::string>& key) {
    return fetchAIModels(API::main(), provider, key);
}
XaiConnect connect(const std::string& provider) { return connectAIProvider(API::main(), provider); }
XaiPoll poll(const std::string& provider, const std::optional<std::string>& loginId) {
    return pollAIProvider(API::main(), provider, loginId);
}
void cancelSignIn(const std::string& loginId) noexcept { cancelSubscriptionSignIn(API::main(), loginId); }
void disconnect(const std::string& provider) { disconnectAIProvider(API::main(), provider); }

}  // namespace qv::app::settingsassistant
