#pragma once
// The assistant's one state: the conversation, the draft, whether the panel is
// open, the page the chat belongs to, that page's starters, the member's daily
// quota and the running server task. The host, the panel, its bubbles, choice
// rows and confirmation cards, and the "Analyze" actions of the alerts and
// diagnosis pages all read and write this same object:
//
//   auto& analyst = AIAnalyst::of(model);
//   analyst.analyze({.id = event.id, .vin = event.vin, .name = title}, pageVin);
//
// The conversation belongs to one session (`Store::sessionKey`): a change of
// server, sign-in or member clears everything before the next use.
// At most one turn or decision runs at a time; a new turn, a new chat or a
// reset cancels it, and its late answer is dropped. Main thread only.

#include <QObject>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/Tasks.h"
#include "app/services/assistant/AssistantMessage.h"
#include "core/model/Assistant.h"
#include "core/model/AssistantChat.h"

namespace qv::app {

class AppModel;

class AIAnalyst : public QObject {
    Q_OBJECT
public:
    // What the analyst asks of the rest of the program.
    struct Hooks {
        // Reloads what the pages show after the server changed something
        // (the model's refresh that is never skipped as recent). Not awaited.
        std::function<void()> refreshShared;
    };

    // The model's one analyst, made on first use as the model's child.
    static AIAnalyst& of(AppModel& model);
    // Whether the server offers the assistant to this member ("ai_available"
    // in the settings the model holds); `AccountSettings::assistantChanged`
    // says when it may have changed.
    static bool offered(const AppModel& model);
    // A free-standing analyst (tests, the gallery).
    explicit AIAnalyst(Hooks hooks, QObject* parent = nullptr);
    ~AIAnalyst() override;

    // ---- fields --------------------------------------------------------
    bool isOpen() const { return open_; }
    void setOpen(bool open);
    const std::vector<AIMessage>& messages() const { return messages_; }
    void setMessages(std::vector<AIMessage> messages);
    const std::optional<AIAlertRef>& event() const { return event_; }
    void setEvent(std::optional<AIAlertRef> event);
    // A turn or a decision is waiting for the server (the typing dots).
    bool isBusy() const { return busy_; }
    const std::string& draft() const { return draft_; }
    void setDraft(std::string draft);
    // How far the open panel was dragged from its resting place.
    QSizeF offset() const { return offset_; }
    void setOffset(QSizeF offset);
    const std::optional<AIStarters>& starters() const { return starters_; }
    const std::optional<std::string>& startersKey() const { return startersKey_; }
    const std::optional<AIQuota>& quota() const { return quota_; }
    const std::optional<std::string>& contextVIN() const { return contextVIN_; }
    // The host writes the car it knows before it toggles the panel.
    void setContextVIN(std::optional<std::string> vin);
    const std::optional<std::string>& contextView() const { return contextView_; }
    const std::optional<std::string>& boundSession() const { return boundSession_; }

    // ---- session and page ----------------------------------------------
    // Resets when the signed-in session is no longer the one bound.
    void checkSession();
    // Clears the conversation state (not the offset) and binds it to the
    // current session.
    void reset();
    // The host's car and page name, when shown and whenever either changes.
    void setContext(std::optional<std::string> vin, std::optional<std::string> view);
    // Asks for the page's starters once per page key while no conversation runs.
    void loadStarters();
    // The host's quota; a stale count never lowers the one raised here.
    void applyQuota(std::optional<AIQuota> quota);
    // "3 of 20 questions today", or nothing without a limit.
    std::optional<std::string> quotaText() const;
    // The choices the panel offers under the conversation.
    std::vector<AIChoice> currentChoices() const;
    // Starts over: cancels a running task, keeps the draft and the starters.
    void newChat();

    // ---- turns and decisions -------------------------------------------
    // Sends the trimmed draft as the member's message; nothing while busy.
    void sendDraft();
    // Sends a suggested choice as the member's message; nothing while busy.
    void sendChoice(const AIChoice& choice);
    // Sends the conversation as it stands; adds no message itself.
    void sendTurn();
    // The last turn failed in a way that sending it again may mend.
    bool canRetry() const;
    // Sends the failed turn again: its failure report goes, the member's
    // question stays as it was sent. Nothing unless `canRetry`.
    void retry();
    // The failure report a running retry replaces, until that run settles
    // (the panel shows it with "Retrying…").
    const std::optional<AIMessage>& retried() const { return retried_; }
    // The member's yes (true) or no to a proposed action; nothing while busy.
    void confirm(const AIConfirmation& confirmation, bool confirm);
    // "Analyze" on an alert: a fresh conversation about it, opened and sent.
    // `pageVin`: the car the calling page shows.
    void analyze(const AIAlertRef& alert, std::optional<std::string> pageVin);

signals:
    void openChanged();
    void messagesChanged();
    void eventChanged();
    void busyChanged();
    void draftChanged();
    void offsetChanged();
    void startersChanged();
    void quotaChanged();
    // `contextVIN` or `contextView` changed.
    void contextChanged();

private:
    void setBusy(bool busy);
    void setQuota(std::optional<AIQuota> quota);
    void setStarters(std::optional<AIStarters> starters);
    void append(AIMessage message);
    void cancelTurn();
    void applyReply(const AIReply& reply);
    void applyTurnFailure(std::exception_ptr error);
    void finishDecision(const std::string& confirmationId);

    Hooks hooks_;
    bool open_ = false;
    std::vector<AIMessage> messages_;
    std::optional<AIAlertRef> event_;
    bool busy_ = false;
    std::string draft_;
    std::optional<AIMessage> retried_;
    QSizeF offset_{0, 0};
    std::optional<AIStarters> starters_;
    std::optional<std::string> startersKey_;
    std::optional<AIQuota> quota_;
    std::optional<std::string> contextVIN_;
    std::optional<std::string> contextView_;
    std::optional<std::string> boundSession_;
    TaskRunner turn_;
    TaskGroup starterLoads_;
};

}  // namespace qv::app
