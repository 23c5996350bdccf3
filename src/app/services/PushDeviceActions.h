#pragma once
// What the settings' push block asks of the server, for workers of the task
// utility: forgetting one of the member's push devices and sending a test
// push to all of them. Each call blocks and throws the client's error; an
// answer that says "ok": false is a refusal.

#include <optional>
#include <string>

#include "core/model/PushDevices.h"

namespace qv::app {

struct PushDeviceActions {
    // This computer's stored push token, when it has one.
    static std::optional<std::string> storedToken();
    // This computer's own token is unregistered (a failure of that is
    // dropped: the token is no longer used either way) and its registration
    // marked as gone; any other device is removed on the server.
    static void forget(const PushDevice& device);
    static PushTestResponse sendTest();
};

}  // namespace qv::app
