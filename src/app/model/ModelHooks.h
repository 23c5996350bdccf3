#pragma once
// What the model hands to subsystems that arrive in later issues (local
// notifications, push registration, the assistant, the shortcut parameters).
// Each hook may be left empty: the model then does nothing at that point.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Lenient.h"
#include "core/model/RecordDeclarations.h"

namespace qv::app {

// A streamed event that may become a local notification.
struct StreamedAlert {
    std::optional<std::string> sessionKey;  // the session when the message came
    std::optional<std::int64_t> eventId;    // as the server sent it
    std::string title;
    std::string body;
    std::string identifier;  // "event-<id>"
    std::optional<std::string> severity;
    std::optional<std::string> vin;
    std::optional<std::string> ruleKey;
    std::optional<std::string> carName;
    double ts = 0;                  // ms since 1970
    std::optional<JSONValue> data;  // for the artwork's metrics
};

struct ModelHooks {
    // Decides whether a streamed event becomes a local notification, and posts
    // it; returns at once. Empty: nothing is posted.
    std::function<void(const StreamedAlert&)> postStreamedAlert;
    // Renews the push registration (no push service on Linux: usually empty).
    std::function<void()> registerForPush;
    // Resets the assistant and binds it to the current session.
    std::function<void()> resetAssistant;
    // The session the assistant is bound to.
    std::function<std::optional<std::string>()> assistantSession;
    // Asks the desktop widgets to reload every timeline.
    std::function<void()> reloadWidgetTimelines;
    // The cars for the command-line intents' parameters.
    std::function<void(const std::vector<Vehicle>&)> carsChanged;
};

}  // namespace qv::app
