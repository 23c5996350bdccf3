#pragma once
// The assistant's rules without widgets or tasks: failure texts, the quota,
// the starters' page key, the choices on offer, the chat request of a turn,
// how an answer and an action result become messages.

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/services/assistant/AssistantMessage.h"
#include "core/model/Assistant.h"
#include "core/model/AssistantChat.h"

namespace qv::app::assistant {

// The text of a failed turn, fetch or save; also the base of a failed decision.
std::string errorText(std::exception_ptr error);
// A turn that failed without the server's refusal: no answer came, or the
// server broke down (5xx but 503, which says the analyst is not set up).
bool isRetryableFailure(std::exception_ptr error);
// The text of a failed decision: 404 and 409 mean that the card expired.
std::string decisionErrorText(std::exception_ptr error);

// "3 of 20 questions today"; nothing without a limit above 0.
std::optional<std::string> quotaText(const std::optional<AIQuota>& quota);
// The quota to hold after the host handed `incoming`: a lower count of the same
// limit is stale (the analyst counted answered turns itself).
std::optional<AIQuota> mergedQuota(const std::optional<AIQuota>& held, const std::optional<AIQuota>& incoming);
// The quota after an answered turn: one more question used, when a limit holds.
std::optional<AIQuota> quotaAfterAnswer(const std::optional<AIQuota>& quota);

// "dashboard|5YJ…": the page name, "|", the car; either may be empty.
std::string startersPageKey(const std::optional<std::string>& view, const std::optional<std::string>& vin);

std::vector<AIChoice> currentChoices(bool busy, const std::vector<AIMessage>& messages,
                                     const std::optional<AIAlertRef>& event, const std::optional<AIStarters>& starters);

// At most this many of the latest messages, and at most this many characters
// of their text, go with a turn: the history grows with every answer and the
// server reads the whole body before it answers.
inline constexpr std::size_t kHistoryMessageCap = 50;
inline constexpr std::size_t kHistoryTextCap = 120000;

// The newest messages that fit the caps, oldest first; the newest one always.
std::vector<AITurn> cappedHistory(const std::vector<AIMessage>& messages);

// The chat request of a turn; `timeZone` is the IANA name of the local zone.
AIChatRequest chatRequest(const std::vector<AIMessage>& messages, const std::optional<AIAlertRef>& event,
                          const std::optional<std::string>& contextVIN, const std::optional<std::string>& contextView,
                          std::string timeZone);

// The answer's text, with what the server changed appended.
std::string replyContent(const AIReply& reply);
bool replyReportsChanges(const AIReply& reply);
AIMessage replyMessage(const AIReply& reply);

// The sentence of a decided action and its message (with the revocation link
// as its one source). Absent when the result says the action did not complete.
std::optional<AIMessage> actionResultMessage(const AIActionResult& result, bool confirm);
inline constexpr const char* kActionIncomplete = "The action did not complete. Ask Ohmie again.";

// Every copy of the confirmation leaves every message; true when one did.
bool removeConfirmation(std::vector<AIMessage>& messages, const std::string& confirmationId);

}  // namespace qv::app::assistant
