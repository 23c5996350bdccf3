#pragma once
// The administrator's assistant card: which provider the server's assistant
// uses (an API key, or a ChatGPT or SuperGrok subscription signed in by
// device code), its model, online research and the daily question limits.
// Keys and tokens stay on the server, which reports only flags; the card
// holds nothing but the key being typed. Every change it saves reads the
// settings again, and a changed status fills the card anew.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/model/Tasks.h"
#include "app/settings/AssistantProviderRules.h"
#include "app/settings/SubscriptionSignIn.h"
#include "core/model/Assistant.h"
#include "core/model/AssistantChat.h"

class QLineEdit;

namespace qv::app {
class DelayClock;
}

namespace qv::design {
class PopUpButton;
class QVBtn;
class QuorvelToggle;
class StyledLabel;
class SheetLayer;
}  // namespace qv::design

namespace qv::app::pages::settings {

struct SettingsCardContext;

class AssistantProviderCard : public QWidget {
    Q_OBJECT
public:
    // `clock` times the notes and the sign-in's polls (tests step one); none:
    // the card's own timers. `signInServer` answers the sign-in in place of
    // the server (pictures and tests of its states); none: the server.
    AssistantProviderCard(SettingsCardContext& context, QWidget* parent = nullptr, DelayClock* clock = nullptr,
                          std::optional<SubscriptionSignIn::Server> signInServer = std::nullopt);
    ~AssistantProviderCard() override;

    const assistantcard::CardFields& fields() const { return fields_; }
    const std::optional<std::string>& note() const { return note_; }
    const std::optional<std::string>& problem() const { return problem_; }
    SubscriptionSignIn& signIn() const { return *signIn_; }

    void chooseProvider(const std::string& provider);
    void fetchModels();
    void save();
    void askRemoveKey();
    void askDisconnect(const std::string& provider);
    void showNote(const std::string& text);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    std::optional<AIStatus> status() const;
    void hydrate();
    // The limit box's text into its field; why it is refused, or nothing.
    std::string takeLimit(int index);
    // The usage table, shown while the status carries one.
    void followUsage();
    void sync();
    void buildSubscriptionRow(QWidget* parent);
    void syncSheet();
    void removeKey();
    void disconnect(const std::string& provider);
    void approved(const XaiPoll& answer);
    // Reads the settings again; `landed` runs once they are in, while the card lives.
    // `settled` runs however the read ended, also without an answer.
    void afterReload(std::function<void()> landed, TaskSettled settled = {});
    void failedWith(std::exception_ptr error);

    SettingsCardContext& context_;
    std::unique_ptr<DelayClock> ownClock_;
    DelayClock& clock_;
    TaskGroup actions_;
    SubscriptionSignIn* signIn_ = nullptr;
    assistantcard::CardFields fields_;
    std::optional<std::string> signature_;
    int fetchesRunning_ = 0;  // "Fetching…" until each has settled
    bool saving_ = false;
    std::optional<std::string> note_;
    std::uint64_t noteSerial_ = 0;
    std::optional<std::string> problem_;
    bool filling_ = false;

    design::StyledLabel* status_ = nullptr;
    design::PopUpButton* providerPicker_ = nullptr;
    QWidget* subscriptionRow_ = nullptr;
    design::StyledLabel* signedIn_ = nullptr;
    QWidget* waiting_ = nullptr;
    QWidget* signInOffer_ = nullptr;
    design::QVBtn* signInButton_ = nullptr;
    design::StyledLabel* signInCaption_ = nullptr;
    QWidget* keyRow_ = nullptr;
    QWidget* keyWell_ = nullptr;
    QLineEdit* key_ = nullptr;
    design::QVBtn* fetch_ = nullptr;
    design::PopUpButton* modelPicker_ = nullptr;
    design::QuorvelToggle* research_ = nullptr;
    QLineEdit* limits_[3] = {};
    design::StyledLabel* limitNotes_[3] = {};
    design::QVBtn* save_ = nullptr;
    design::QVBtn* disconnectGrok_ = nullptr;
    design::QVBtn* disconnectChatGpt_ = nullptr;
    design::QVBtn* removeKey_ = nullptr;
    design::StyledLabel* problemLabel_ = nullptr;
    design::StyledLabel* noteLabel_ = nullptr;
    QWidget* usageHolder_ = nullptr;
    std::optional<AIUsage> shownUsage_;
    QPointer<design::SheetLayer> sheet_;
};

}  // namespace qv::app::pages::settings
