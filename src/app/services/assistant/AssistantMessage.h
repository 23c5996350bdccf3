#pragma once
// One entry of the assistant's conversation, and the alert a conversation is
// about.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/AssistantChat.h"

namespace qv::app {

struct AIMessage {
    std::string id;    // new for every message; lists are keyed by it
    std::string role;  // "user" or "assistant"
    std::string content;
    std::vector<AISource> sources;
    std::vector<AIConfirmation> confirmations;
    std::vector<AICard> cards;
    std::vector<AIChoice> choices;
    bool failed = false;  // an assistant message that reports a failure
    // A failed turn that may succeed when sent again as it was (the server
    // was not reached or broke down), rather than one it refused.
    bool retryable = false;
    // When the failure it reports came (epoch milliseconds), so that a retry
    // the server refuses again shows a new time.
    std::optional<double> triedAtMs;

    bool isUser() const { return role == "user"; }
    bool operator==(const AIMessage&) const = default;
};

struct AIAlertRef {
    std::int64_t id = 0;  // the alert's id on the server
    std::optional<std::string> vin;
    std::string name;  // as the panel shows it

    bool operator==(const AIAlertRef&) const = default;
};

// A message with a new id.
AIMessage makeUserMessage(std::string content);
AIMessage makeAssistantMessage(std::string content, bool failed = false);

}  // namespace qv::app
