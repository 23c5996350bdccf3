#pragma once
// What the settings' push block asks of the server: forgetting one of the
// member's push devices and sending a test push to all of them. Blocking:
// workers only; each throws the client's error, and an answer that says
// "ok": false is a refusal.

#include <optional>
#include <string>

#include "core/model/PushDevices.h"

namespace qv::app::settingsserver {

// This computer's stored push token, when it has one.
std::optional<std::string> storedPushToken();
// This computer's own token is unregistered (a failure of that is dropped:
// the token is no longer used either way) and its registration marked as
// gone; any other device is removed on the server.
void forgetPushDevice(const PushDevice& device);
PushTestResponse testPushDevices();

}  // namespace qv::app::settingsserver
