#include "app/services/assistant/AssistantRules.h"

#include <QUuid>
#include <algorithm>

#include "app/model/ErrorText.h"
#include "core/net/APIError.h"
#include "core/text/CountText.h"

namespace qv::app {

namespace {

std::string newMessageId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

}  // namespace

AIMessage makeUserMessage(std::string content) {
    return AIMessage{.id = newMessageId(), .role = "user", .content = std::move(content)};
}

AIMessage makeAssistantMessage(std::string content, bool failed) {
    return AIMessage{.id = newMessageId(), .role = "assistant", .content = std::move(content), .failed = failed};
}

}  // namespace qv::app

namespace qv::app::assistant {

namespace {

std::optional<APIError> apiErrorOf(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& apiError) {
        return apiError;
    } catch (...) {
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

std::string errorText(std::exception_ptr error) {
    const auto apiError = apiErrorOf(error);
    if (!apiError) return describeFailure(error);
    switch (apiError->kind()) {
        case APIError::Kind::notConfigured:
            return "No server configured yet.";
        case APIError::Kind::unauthorized:
            return "Signed out — sign in again.";
        case APIError::Kind::demo:
            return "This demo is read-only";
        case APIError::Kind::http:
            break;
    }
    const int status = apiError->status();
    const auto& message = apiError->message();
    if (status == 403) return "You don’t have access to that car.";
    if (status == 404) return "That alert isn’t on the server any more.";
    if (status == 429 && (!message || message->empty() || *message == "too_many" || *message == "ai_quota"))
        return "Slow down a little.";
    if (status == 503) return "The AI analyst isn’t set up yet — ask your admin.";
    if (message) return *message;
    return "The analyst couldn’t answer just now.";
}

bool isRetryableFailure(std::exception_ptr error) {
    if (isNoAnswer(error)) return true;
    const auto apiError = apiErrorOf(error);
    return apiError && apiError->kind() == APIError::Kind::http && apiError->status() >= 500 &&
           apiError->status() != 503;
}

std::string decisionErrorText(std::exception_ptr error) {
    const auto apiError = apiErrorOf(error);
    if (apiError && apiError->kind() == APIError::Kind::http &&
        (apiError->status() == 404 || apiError->status() == 409))
        return apiError->message().value_or("This card has expired. Ask Ohmie again.");
    return errorText(error);
}

std::optional<std::string> quotaText(const std::optional<AIQuota>& quota) {
    if (!quota || !quota->limit || *quota->limit <= 0) return std::nullopt;
    const std::int64_t used = quota->used.value_or(0);
    if (used >= *quota->limit) return "No questions left today — resets at midnight UTC";
    return std::to_string(used) + " of " + std::to_string(*quota->limit) + " questions today";
}

std::optional<AIQuota> mergedQuota(const std::optional<AIQuota>& held, const std::optional<AIQuota>& incoming) {
    if (!incoming) return held;
    if (held && held->limit.value_or(0) == incoming->limit.value_or(0) &&
        incoming->used.value_or(0) < held->used.value_or(0))
        return held;
    return incoming;
}

std::optional<AIQuota> quotaAfterAnswer(const std::optional<AIQuota>& quota) {
    if (!quota || !quota->limit || *quota->limit <= 0) return quota;
    return AIQuota{.used = quota->used.value_or(0) + 1, .limit = quota->limit};
}

std::string startersPageKey(const std::optional<std::string>& view, const std::optional<std::string>& vin) {
    return view.value_or("") + "|" + vin.value_or("");
}

std::vector<AIChoice> currentChoices(bool busy, const std::vector<AIMessage>& messages,
                                     const std::optional<AIAlertRef>& event,
                                     const std::optional<AIStarters>& starters) {
    if (busy) return {};
    if (!messages.empty())
        return messages.back().role == "assistant" ? messages.back().choices : std::vector<AIChoice>{};
    if (event) return {};
    if (starters && starters->starters) return *starters->starters;
    return {};
}

std::vector<AITurn> cappedHistory(const std::vector<AIMessage>& messages) {
    std::vector<AITurn> newestFirst;
    std::size_t text = 0;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if (newestFirst.size() == kHistoryMessageCap) break;
        text += it->content.size();
        if (!newestFirst.empty() && text > kHistoryTextCap) break;
        newestFirst.push_back(AITurn{.role = it->role, .content = it->content});
    }
    return {newestFirst.rbegin(), newestFirst.rend()};
}

AIChatRequest chatRequest(const std::vector<AIMessage>& messages, const std::optional<AIAlertRef>& event,
                          const std::optional<std::string>& contextVIN, const std::optional<std::string>& contextView,
                          std::string timeZone) {
    AIChatRequest request;
    if (event) request.event_id = event->id;
    std::optional<std::string> car = event && event->vin ? event->vin : contextVIN;
    if (car && !car->empty()) request.vin = std::move(car);
    request.view = contextView;
    request.tz = std::move(timeZone);
    request.history = cappedHistory(messages);
    return request;
}

bool replyReportsChanges(const AIReply& reply) { return reply.changes && !reply.changes->empty(); }

std::string replyContent(const AIReply& reply) {
    std::string text = reply.text.value_or("");
    if (replyReportsChanges(reply)) text += "\n\nChanged: " + joined(*reply.changes, "; ");
    return text;
}

AIMessage replyMessage(const AIReply& reply) {
    AIMessage message = makeAssistantMessage(replyContent(reply));
    message.sources = reply.sources.value_or(std::vector<AISource>{});
    message.confirmations = reply.confirmations.value_or(std::vector<AIConfirmation>{});
    if (reply.cards) message.cards = reply.cards->items;
    message.choices = reply.choices.value_or(std::vector<AIChoice>{});
    return message;
}

std::optional<AIMessage> actionResultMessage(const AIActionResult& result, bool confirm) {
    if (result.ok == false) return std::nullopt;
    std::string sentence = confirm ? result.summary.value_or("Done.") : "Cancelled. Nothing changed.";
    if (result.removed) {
        sentence = formatCount(double(result.removed->size()), "car", "cars") + " removed. " +
                   (result.history_deleted == true ? "Saved history deleted." : "Saved history kept.");
    }
    if (result.revocation_required == true)
        sentence += " The Tesla account owner must finish revocation at Tesla; it has not been confirmed.";
    if (result.warnings && !result.warnings->empty()) sentence += " " + joined(*result.warnings, " ");
    AIMessage message = makeAssistantMessage(std::move(sentence));
    if (result.revocation_url)
        message.sources.push_back(AISource{.title = "Finish revocation at Tesla", .url = result.revocation_url});
    return message;
}

bool removeConfirmation(std::vector<AIMessage>& messages, const std::string& confirmationId) {
    bool removed = false;
    for (auto& message : messages) {
        removed |= std::erase_if(message.confirmations,
                                 [&](const AIConfirmation& one) { return one.id == confirmationId; }) > 0;
    }
    return removed;
}

}  // namespace qv::app::assistant
