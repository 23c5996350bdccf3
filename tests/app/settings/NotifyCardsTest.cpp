// The notification cards of the settings against the local server: a load
// sends nothing, a member's change sends one patch with its toast, a change
// before the load is refused, and a failure says why.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <functional>
#include <memory>

#include "app/design/ToggleStyle.h"
#include "app/kit/AlertDeliveryBar.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PushButton.h"
#include "app/kit/Segmented.h"
#include "app/model/AccountSettings.h"
#include "app/model/WriteOutcome.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/DeliveryCard.h"
#include "app/settings/LiveActivitiesCard.h"
#include "app/settings/PhoneNotificationsRow.h"
#include "app/settings/PushDeviceRow.h"
#include "app/settings/PushDevicesBlock.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsFixture.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/SeverityHighlight.h"
#include "app/settings/SoundsCard.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/ShortRequestTimeout.h"
#include "support/SteppedClock.h"

namespace qv::app::test::notifycards {
namespace {

using namespace pages::settings;

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr const char* kComet = "7SAYGDEE9PF000002";

class NotifyCardsTest : public SettingsFixture {
protected:
    void load() {
        bool filled = false, devices = false;
        const auto a = QObject::connect(state_.get(), &SettingsState::filled, [&] { filled = true; });
        const auto b = QObject::connect(state_.get(), &SettingsState::pushDevicesChanged, [&] { devices = true; });
        state_->reload();
        ASSERT_TRUE(qv::test::waitUntil([&] { return filled && devices; }, 5000));
        QObject::disconnect(a);
        QObject::disconnect(b);
        server_.clearRequests();
    }

    std::vector<Json> settingsPosts() const {
        std::vector<Json> bodies;
        for (const auto& entry : requestsTo("/api/app/settings"))
            if (entry["method"] == "POST") bodies.push_back(parseJson(entry["body"].get<std::string>()));
        return bodies;
    }
    bool settled() {
        return qv::test::waitUntil([&] { return model_->account().actionsUnderWay() == 0; }, 5000);
    }
    bool toastSaying(const QString& text) {
        return qv::test::waitUntil(
            [&] {
                for (const auto& toast : toasts_)
                    if (toast.text == text) return true;
                return false;
            },
            5000);
    }
    void failSettingsSaves() {
        server_.fault(Json{{"path", "/api/app/settings"},
                           {"method", "POST"},
                           {"mode", "status"},
                           {"status", 503},
                           {"body", R"({"ok":false,"error":"busy","message":"The server is busy."})"}});
    }
    // As the member's pick: the entry shows, then the picker tells.
    static void choose(design::PopUpButton* picker, const char* value) {
        const int index = picker->findData(QString::fromLatin1(value));
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }
};

// ---- delivery -----------------------------------------------------------------

TEST_F(NotifyCardsTest, DeliveryFillsFromALoadAndSendsNothing) {
    DeliveryCard card(*cardContext_);
    load();
    EXPECT_EQ(card.severityPicker()->itemData(card.severityPicker()->currentIndex()).toString(), "warning");
    EXPECT_EQ(card.digestPicker()->itemData(card.digestPicker()->currentIndex()).toString(), "weekly");
    EXPECT_TRUE(card.muteBar()->isHidden());
    // The sample keeps Comet's alerts out of notifications.
    EXPECT_TRUE(card.carToggle(kNova)->isChecked());
    EXPECT_FALSE(card.carToggle(kComet)->isChecked());
    EXPECT_TRUE(settingsPosts().empty());
}

TEST_F(NotifyCardsTest, DeliveryChangeSendsItsOneKeyWithItsToast) {
    DeliveryCard card(*cardContext_);
    load();
    choose(card.severityPicker(), "none");
    EXPECT_FALSE(card.muteBar()->isHidden());
    ASSERT_TRUE(toastSaying("Automatic alerts off; enabled notifications stay on"));
    choose(card.channelPicker(), "both");
    ASSERT_TRUE(toastSaying("Alerts go to both"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(settingsPosts(),
              (std::vector<Json>{Json{{"notify_min_severity", "none"}}, Json{{"notify_channel", "both"}}}));
    // The alerts of this device read the level the server now holds.
    EXPECT_EQ(prefs::get(prefs::notifyMinSeverity), "none");
    // "Choose a level" draws the eye to the picker.
    emit card.muteBar()->chooseLevel();
    EXPECT_TRUE(card.severityHighlight()->flashing());
}

TEST_F(NotifyCardsTest, DeliveryChangeBeforeTheLoadIsRefused) {
    DeliveryCard card(*cardContext_);
    choose(card.digestPicker(), "monthly");
    ASSERT_FALSE(toasts_.empty());
    EXPECT_EQ(toasts_.back().text, QStringLiteral("Not saved \u2014 settings haven\u2019t loaded yet."));
    EXPECT_EQ(card.digestPicker()->itemData(card.digestPicker()->currentIndex()).toString(), "off");
    card.carToggle(kNova)->click();
    EXPECT_TRUE(card.carToggle(kNova)->isChecked());
    EXPECT_TRUE(requestsTo("/api/app/settings").empty());
}

TEST_F(NotifyCardsTest, CarSwitchSendsThatCarOnlyAndMutesItOnThisDevice) {
    DeliveryCard card(*cardContext_);
    load();
    card.carToggle(kNova)->click();
    ASSERT_TRUE(toastSaying("Nova: alerts off"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(settingsPosts(), (std::vector<Json>{Json{{"notify_cars", {{kNova, false}}}}}));
    EXPECT_EQ(prefs::get(prefs::notifyMutedVins), (prefs::Texts{kNova, kComet}));
    card.carToggle(kComet)->click();
    ASSERT_TRUE(toastSaying("Comet: alerts on"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(settingsPosts().back(), (Json{{"notify_cars", {{kComet, true}}}}));
}

TEST_F(NotifyCardsTest, DeliveryFailedSaveKeepsTheChoiceAndSaysWhy) {
    DeliveryCard card(*cardContext_);
    load();
    failSettingsSaves();
    choose(card.digestPicker(), "off");
    ASSERT_TRUE(toastSaying("Could not save: The server is busy."));
    EXPECT_TRUE(toasts_.back().isError);
    EXPECT_EQ(card.digestPicker()->itemData(card.digestPicker()->currentIndex()).toString(), "off");
}

TEST_F(NotifyCardsTest, WithoutCarsNoCarRowsShow) {
    Summary none = *model_->summary();
    none.vehicles = std::vector<Vehicle>{};
    model_->setSummary(none);
    DeliveryCard delivery(*cardContext_);
    LiveActivitiesCard live(*cardContext_);
    EXPECT_EQ(delivery.carToggle(kNova), nullptr);
    EXPECT_TRUE(delivery.findChild<QWidget*>(QStringLiteral("qv.settings.deliveryCars"))->isHidden());
    EXPECT_TRUE(live.emptyNoteShown());
}

// ---- push devices -------------------------------------------------------------

TEST_F(NotifyCardsTest, ForgetRemovesTheDeviceAndTheListIsReadAgain) {
    PushDevicesBlock block(*cardContext_);
    load();
    ASSERT_EQ(block.rows().size(), 3u);
    block.forget(block.rows()[1]->device());
    ASSERT_TRUE(toastSaying("Device forgotten"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return block.rows().size() == 2; }, 5000));
    ASSERT_EQ(requestsTo("/api/app/push/devices/remove").size(), 1u);
    EXPECT_EQ(parseJson(requestsTo("/api/app/push/devices/remove")[0]["body"].get<std::string>()),
              (Json{{"kind", "web"}, {"id", "wp-5d41402abc4b2a76"}}));
}

TEST_F(NotifyCardsTest, ForgetRefusedSaysSo) {
    PushDevicesBlock block(*cardContext_);
    load();
    server_.fault(Json{{"path", "/api/app/push/devices/remove"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"ok":false,"error":"not_yours","message":"That device is not yours."})"}});
    block.forget(block.rows()[0]->device());
    ASSERT_TRUE(toastSaying("Could not forget the device: That device is not yours."));
    EXPECT_TRUE(toasts_.back().isError);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/app/push/devices").empty(); }, 5000));
    EXPECT_EQ(block.rows().size(), 3u);
}

// A forget whose answer never came may have gone through: no failure is
// told, and the list is read again once the server answers (here the read
// right after it is that answer).
TEST_F(NotifyCardsTest, AForgetWithoutAnAnswerIsNoFailureAndTheListIsReadAgain) {
    using namespace std::chrono_literals;
    PushDevicesBlock block(*cardContext_);
    load();
    server_.clearRequests();
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    server_.fault(Json{{"path", "/api/app/push/devices/remove"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    block.forget(block.rows()[0]->device());
    ASSERT_TRUE(toastSaying(QString::fromUtf8(kOutcomeUnknownText)));
    EXPECT_FALSE(toasts_.back().isError);
    server_.releaseStalls();
    EXPECT_TRUE(qv::test::waitUntil([&] { return requestsTo("/api/app/push/devices").size() >= 2; }, 10000))
        << "read at once, and again once the server answered";
}

TEST_F(NotifyCardsTest, TestPushReportsEveryChannelAndFailures) {
    PushDevicesBlock block(*cardContext_);
    EXPECT_FALSE(block.testButton()->actionEnabled());  // nothing listed yet
    load();
    EXPECT_TRUE(block.testButton()->actionEnabled());
    block.sendTest();
    EXPECT_FALSE(block.testButton()->actionEnabled());
    const QString text = QStringLiteral(
        "Test sent to 1 browser, apps: the device's push address is not valid, your inbox \u2014 1 failed, see the "
        "device list");
    ASSERT_TRUE(toastSaying(text));
    EXPECT_TRUE(toasts_.back().isError);
    EXPECT_DOUBLE_EQ(toasts_.back().seconds, 4);
    EXPECT_TRUE(block.testButton()->actionEnabled());

    server_.fault(Json{{"path", "/api/app/push/test"}, {"mode", "status"}, {"status", 502}, {"count", 1}});
    block.sendTest();
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return !toasts_.empty() && toasts_.back().text.startsWith(QStringLiteral("Test failed: ")); }, 5000));
}

TEST_F(NotifyCardsTest, AFailedDeviceReadKeepsTheDevicesShown) {
    PushDevicesBlock block(*cardContext_);
    load();
    ASSERT_EQ(block.rows().size(), 3u);
    server_.fault(Json{{"path", "/api/app/push/devices"}, {"mode", "status"}, {"status", 503}, {"count", 1}});
    bool read = false;
    const auto connection = QObject::connect(state_.get(), &SettingsState::pushDevicesChanged, [&] { read = true; });
    state_->reloadPushDevices();
    ASSERT_TRUE(qv::test::waitUntil([&] { return read; }, 5000));
    QObject::disconnect(connection);
    EXPECT_EQ(block.rows().size(), 3u);
    EXPECT_FALSE(block.emptyNoteShown());
    EXPECT_TRUE(block.testButton()->actionEnabled());
    EXPECT_TRUE(toasts_.empty());  // nothing is said of it
}

TEST_F(NotifyCardsTest, OneTestPushAtATimeFromTheDeviceListOrTheApplePushCard) {
    PushDevicesBlock block(*cardContext_);
    std::unique_ptr<QWidget> applePush(makeApplePushCard(*cardContext_, nullptr));
    QAbstractButton* cardTest = nullptr;
    for (auto* button : applePush->findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("Send a test to my devices")) cardTest = button;
    ASSERT_TRUE(cardTest);
    load();
    struct Case {
        const char* what;
        std::function<void()> start;
    };
    const std::vector<Case> cases = {
        {"from the device list", [&] { block.sendTest(); }},
        {"from the Apple Push card", [&] { cardTest->click(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        server_.clearRequests();
        toasts_.clear();
        server_.fault(Json{{"path", "/api/app/push/test"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
        each.start();
        EXPECT_TRUE(state_->testingPush());
        EXPECT_FALSE(block.testButton()->actionEnabled());
        EXPECT_TRUE(block.testButton()->busy());
        EXPECT_FALSE(cardTest->isEnabled());
        // A second press on the other button starts nothing.
        block.sendTest();
        cardTest->click();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !toasts_.empty(); }, 5000));
        EXPECT_TRUE(toasts_.front().text.startsWith(QStringLiteral("Test sent to ")));
        EXPECT_EQ(toasts_.size(), 1u);
        EXPECT_EQ(requestsTo("/api/app/push/test").size(), 1u);
        EXPECT_TRUE(block.testButton()->actionEnabled());
        EXPECT_FALSE(block.testButton()->busy());
        EXPECT_TRUE(cardTest->isEnabled());
    }
}

// ---- sounds -------------------------------------------------------------------

TEST_F(NotifyCardsTest, SoundChangesSaveAndPlayTheChime) {
    std::vector<std::string> played;
    SoundsCard card(*cardContext_,
                    [&](const std::string& name, const std::string& volume) { played.push_back(name + "@" + volume); });
    load();
    // The sample's volume "medium" is no volume of ours.
    EXPECT_EQ(card.volumeControl()->selection().toString(), "normal");
    emit card.volumeControl()->selectionWritten(QStringLiteral("loud"));
    ASSERT_TRUE(toastSaying("Notification volume: Loud"));
    choose(card.soundPicker(), "system");
    ASSERT_TRUE(toastSaying("Notification sound: Device sound"));
    EXPECT_FALSE(card.volumeRow()->isEnabled());
    EXPECT_EQ(card.caption(), QStringLiteral("The sound this device plays for any app."));
    card.preview("rain");
    EXPECT_EQ(played, (std::vector<std::string>{"chime@loud", "rain@normal"}));
    ASSERT_TRUE(settled());
    EXPECT_EQ(settingsPosts(), (std::vector<Json>{Json{{"notify_volume", "loud"}}, Json{{"notify_sound", "system"}}}));
    EXPECT_EQ(prefs::get(prefs::notifySound), "system");
}

TEST_F(NotifyCardsTest, SoundChangeBeforeTheLoadPlaysNothing) {
    std::vector<std::string> played;
    SoundsCard card(*cardContext_, [&](const std::string& name, const std::string&) { played.push_back(name); });
    emit card.volumeControl()->selectionWritten(QStringLiteral("soft"));
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(card.volumeControl()->selection().toString(), "normal");
    EXPECT_TRUE(requestsTo("/api/app/settings").empty());
}

// ---- live activities and the rules row ----------------------------------------

// The switches drive the phone's live cards; what the card says of this
// desktop is what it does instead, in no phone's words.
TEST_F(NotifyCardsTest, TheLiveActivitiesCardSpeaksOfThisDesktop) {
    LiveActivitiesCard card(*cardContext_);
    load();
    QStringList texts;
    for (const auto* label : card.findChildren<QLabel*>()) texts << label->text();
    ASSERT_FALSE(texts.isEmpty());
    for (const char* word : {"iPhone", "iOS", "Dynamic Island", "Lock Screen"})
        EXPECT_FALSE(texts.join(u'|').contains(QLatin1String(word))) << word << ": " << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("dashboard"))) << texts.join(u'|').toStdString();
}

TEST_F(NotifyCardsTest, LiveActivitySwitchSavesAndTurnsBackWhenTheSaveFails) {
    LiveActivitiesCard card(*cardContext_);
    EXPECT_FALSE(card.isEnabled());  // nothing loaded yet
    load();
    EXPECT_TRUE(card.isEnabled());
    card.carToggle(kComet)->click();
    EXPECT_FALSE(card.isEnabled());  // one save at a time
    ASSERT_TRUE(toastSaying("Live Activity preferences saved"));
    EXPECT_DOUBLE_EQ(toasts_.back().seconds, 2);
    EXPECT_FALSE(card.choices().cars.at(kComet));
    EXPECT_EQ(settingsPosts(), (std::vector<Json>{Json{{"live_activity_cars", {{kComet, false}}}}}));

    failSettingsSaves();
    card.drivingToggle()->click();
    ASSERT_TRUE(toastSaying("Could not save: The server is busy."));
    EXPECT_TRUE(card.drivingToggle()->isChecked());
    EXPECT_TRUE(card.isEnabled());
}

TEST_F(NotifyCardsTest, PhoneNotificationsRowOpensTheRules) {
    PhoneNotificationsRow row(*cardContext_);
    row.click();
    EXPECT_EQ(doors_.log, (std::vector<QString>{QStringLiteral("open notifications")}));
}

// The card's own player: a sound that cannot play because the sound module
// is missing says so under the choices; the next one that plays clears it.
class SilentBackend : public SoundBackend {
public:
    bool hasOutput() override { return false; }
    int preferredRate() override { return 0; }
    std::unique_ptr<SoundStream> openStream(QIODevice*, int, SampleFormat, double) override { return nullptr; }
    std::unique_ptr<SoundStream> playEffect(const QString&) override { return nullptr; }
};

TEST_F(NotifyCardsTest, ASoundModuleThatIsMissingIsToldOnTheCard) {
    SoundsCard card(*cardContext_);
    card.useSoundBackend([](QString* why) -> SoundBackend* {
        *why = QStringLiteral("Sound can\u2019t play here: its part of Quorvel is missing.");
        return nullptr;
    });
    EXPECT_TRUE(card.soundProblem().isEmpty());
    card.preview("rain");
    EXPECT_EQ(card.soundProblem(), QStringLiteral("Sound can\u2019t play here: its part of Quorvel is missing."));

    SilentBackend silent;
    card.useSoundBackend([&silent](QString* why) -> SoundBackend* {
        why->clear();
        return &silent;
    });
    card.preview("rain");
    EXPECT_TRUE(card.soundProblem().isEmpty());
}

}  // namespace
}  // namespace qv::app::test::notifycards
