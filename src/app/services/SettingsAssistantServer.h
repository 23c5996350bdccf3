#pragma once
// What the administrator's assistant card asks of the server, forwarded to
// the client's calls. Blocking: workers only; each throws on failure except
// `cancelSignIn`, which never does. Saves go through the settings page's saver.

#include <optional>
#include <string>
#include <vector>

#include "core/model/AssistantChat.h"

namespace qv::app::settingsassistant {

std::vector<std::string> fetchModels(const std::string& provider, const std::optional<std::string>& key);
XaiConnect connect(const std::string& provider);
XaiPoll poll(const std::string& provider, const std::optional<std::string>& loginId);
void cancelSignIn(const std::string& loginId) noexcept;
void disconnect(const std::string& provider);

}  // namespace qv::app::settingsassistant
