#include "app/services/assistant/AIAnalyst.h"

#include <QDateTime>

#include "app/model/AppModel.h"
#include "app/services/assistant/AssistantRules.h"
#include "core/net/API.h"
#include "core/net/AssistantCalls.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"
#include "core/text/FormatContext.h"

namespace qv::app {

namespace {

constexpr const char* kAnalystName = "qv-assistant";

bool isCancellation(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const Cancelled&) {
        return true;
    } catch (...) {
    }
    return false;
}

std::string trimmedDraft(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

}  // namespace

AIAnalyst& AIAnalyst::of(AppModel& model) {
    if (auto* analyst = model.findChild<AIAnalyst*>(QString::fromLatin1(kAnalystName), Qt::FindDirectChildrenOnly))
        return *analyst;
    auto* analyst = new AIAnalyst({.refreshShared = [&model] { model.refresh(0); }}, &model);
    analyst->setObjectName(QString::fromLatin1(kAnalystName));
    return *analyst;
}

bool AIAnalyst::offered(const AppModel& model) {
    const auto& summary = model.summary();
    return summary && summary->settings && summary->settings->ai_available.value_or(false);
}

AIAnalyst::AIAnalyst(Hooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), turn_(this), starterLoads_(this) {
    // However a turn or decision ended (also without an answer, when the
    // session changed under it), nothing waits for it any more.
    connect(&turn_, &TaskRunner::runningChanged, this, [this](bool running) {
        if (!running) setBusy(false);
    });
}

AIAnalyst::~AIAnalyst() {
    turn_.cancelAndWait();
    starterLoads_.cancelAndWait();
}

// ---- fields ---------------------------------------------------------------

void AIAnalyst::setOpen(bool open) {
    if (open_ == open) return;
    open_ = open;
    emit openChanged();
}

void AIAnalyst::setMessages(std::vector<AIMessage> messages) {
    if (messages_ == messages) return;
    messages_ = std::move(messages);
    emit messagesChanged();
}

void AIAnalyst::setEvent(std::optional<AIAlertRef> event) {
    if (event_ == event) return;
    event_ = std::move(event);
    emit eventChanged();
}

void AIAnalyst::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    // Every run settles here, however it ended: a retry's report is no longer replaced.
    if (!busy_) retried_.reset();
    emit busyChanged();
}

void AIAnalyst::setDraft(std::string draft) {
    if (draft_ == draft) return;
    draft_ = std::move(draft);
    emit draftChanged();
}

void AIAnalyst::setOffset(QSizeF offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    emit offsetChanged();
}

void AIAnalyst::setQuota(std::optional<AIQuota> quota) {
    if (quota_ == quota) return;
    quota_ = std::move(quota);
    emit quotaChanged();
}

void AIAnalyst::setStarters(std::optional<AIStarters> starters) {
    if (starters_ == starters) return;
    starters_ = std::move(starters);
    emit startersChanged();
}

void AIAnalyst::setContextVIN(std::optional<std::string> vin) {
    if (contextVIN_ == vin) return;
    contextVIN_ = std::move(vin);
    emit contextChanged();
}

void AIAnalyst::append(AIMessage message) {
    messages_.push_back(std::move(message));
    emit messagesChanged();
}

void AIAnalyst::cancelTurn() { turn_.cancel(); }

// ---- session and page -------------------------------------------------------

void AIAnalyst::checkSession() {
    if (Store::sessionKey() != boundSession_) reset();
}

void AIAnalyst::reset() {
    cancelTurn();
    setMessages({});
    setEvent(std::nullopt);
    setOpen(false);
    setBusy(false);
    setDraft({});
    setQuota(std::nullopt);
    const bool contextChange = contextVIN_ || contextView_;
    contextVIN_.reset();
    contextView_.reset();
    if (contextChange) emit contextChanged();
    setStarters(std::nullopt);
    startersKey_.reset();
    boundSession_ = Store::sessionKey();
}

void AIAnalyst::setContext(std::optional<std::string> vin, std::optional<std::string> view) {
    checkSession();
    bool changed = false;
    if (!event_ && contextVIN_ != vin) {
        contextVIN_ = std::move(vin);
        changed = true;
    }
    if (view && contextView_ != view) {
        contextView_ = std::move(view);
        changed = true;
    }
    if (changed) emit contextChanged();
    if (open_) loadStarters();
}

void AIAnalyst::loadStarters() {
    checkSession();
    if (!messages_.empty() || event_) return;
    const std::string key = assistant::startersPageKey(contextView_, contextVIN_);
    if (startersKey_ == key) return;
    startersKey_ = key;
    starterLoads_.start([view = contextView_, vin = contextVIN_] { return fetchAIStarters(API::main(), view, vin); },
                        [this, key](AIStarters starters) {
                            if (startersKey_ == key) setStarters(std::move(starters));
                        });
}

void AIAnalyst::applyQuota(std::optional<AIQuota> quota) {
    if (!quota) return;
    setQuota(assistant::mergedQuota(quota_, quota));
}

std::optional<std::string> AIAnalyst::quotaText() const { return assistant::quotaText(quota_); }

std::vector<AIChoice> AIAnalyst::currentChoices() const {
    return assistant::currentChoices(busy_, messages_, event_, starters_);
}

void AIAnalyst::newChat() {
    cancelTurn();
    setEvent(std::nullopt);
    setMessages({});
    setBusy(false);
}

// ---- turns ----------------------------------------------------------------

void AIAnalyst::sendDraft() {
    checkSession();
    std::string text = trimmedDraft(draft_);
    if (text.empty() || busy_) return;
    setDraft({});
    append(makeUserMessage(std::move(text)));
    sendTurn();
}

void AIAnalyst::sendChoice(const AIChoice& choice) {
    checkSession();
    if (busy_) return;
    append(makeUserMessage(choice.textToSend()));
    sendTurn();
}

void AIAnalyst::sendTurn() {
    // The start replaces a running turn or decision; busy stays on throughout.
    setBusy(true);
    AIChatRequest request =
        assistant::chatRequest(messages_, event_, contextVIN_, contextView_, resolvedTimeZoneId(FormatContext{}));
    turn_.start([request = std::move(request)] { return postAIChat(API::main(), request); },
                [this](AIReply reply) { applyReply(reply); },
                [this](std::exception_ptr error) { applyTurnFailure(error); });
}

bool AIAnalyst::canRetry() const { return !busy_ && !messages_.empty() && messages_.back().retryable; }

void AIAnalyst::retry() {
    checkSession();
    if (!canRetry()) return;
    retried_ = std::move(messages_.back());
    messages_.pop_back();
    emit messagesChanged();
    sendTurn();
}

void AIAnalyst::applyReply(const AIReply& reply) {
    if (assistant::replyReportsChanges(reply) && hooks_.refreshShared) hooks_.refreshShared();
    append(assistant::replyMessage(reply));
    setQuota(assistant::quotaAfterAnswer(quota_));
    setBusy(false);
}

void AIAnalyst::applyTurnFailure(std::exception_ptr error) {
    // An answer of a session that has ended is nobody's: nothing to report.
    if (!isCancellation(error)) {
        AIMessage report = makeAssistantMessage(assistant::errorText(error), true);
        report.retryable = assistant::isRetryableFailure(error);
        report.triedAtMs = double(QDateTime::currentMSecsSinceEpoch());
        append(std::move(report));
    }
    setBusy(false);
}

// ---- decisions ----------------------------------------------------------------

void AIAnalyst::confirm(const AIConfirmation& confirmation, bool confirm) {
    if (busy_) return;
    setBusy(true);
    turn_.start([id = confirmation.id, confirm] { return sendAIAction(API::main(), id, confirm); },
                [this, id = confirmation.id, confirm](AIActionResult result) {
                    if (auto message = assistant::actionResultMessage(result, confirm)) {
                        append(std::move(*message));
                        if (confirm && hooks_.refreshShared) hooks_.refreshShared();
                    } else {
                        append(makeAssistantMessage(assistant::kActionIncomplete, true));
                    }
                    finishDecision(id);
                },
                [this, id = confirmation.id](std::exception_ptr error) {
                    // An answer of a session that has ended: the card stays, nothing is said.
                    if (isCancellation(error)) return setBusy(false);
                    append(makeAssistantMessage(assistant::decisionErrorText(error), true));
                    finishDecision(id);
                });
}

void AIAnalyst::finishDecision(const std::string& confirmationId) {
    if (assistant::removeConfirmation(messages_, confirmationId)) emit messagesChanged();
    setBusy(false);
}

void AIAnalyst::analyze(const AIAlertRef& alert, std::optional<std::string> pageVin) {
    AIAlertRef ref = alert;
    if (ref.name.empty()) ref.name = "this alert";
    setEvent(std::move(ref));
    setContextVIN(std::move(pageVin));
    setMessages({});
    setDraft({});
    setOpen(true);
    sendTurn();
}

}  // namespace qv::app
