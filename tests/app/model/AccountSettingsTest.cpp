// The account's settings: a save's answer taken in once (held, car list,
// device mirrors, one announcement of its family), settings from the server
// taken in without being sent back, and the echo of a filling told apart
// from the member's change; the program's snoozes, owned here.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThreadPool>
#include <algorithm>

#include "app/model/AccountSettings.h"
#include "app/model/ModelFixture.h"
#include "app/model/Tasks.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/services/notify/NotificationCenter.h"
#include "core/model/Account.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::test {
namespace account_settings_test {

class AccountSettingsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        refreshAndWait();
        ASSERT_TRUE(account().settings());
    }
    AccountSettings& account() { return model_->account(); }

    // Saves and waits; the error text, or empty once saved.
    std::string saveAndWait(AccountSettings::Patch patch) {
        bool saved = false;
        std::string failure;
        account().save(
            std::move(patch), nullptr, [&] { saved = true; },
            [&](std::exception_ptr error) { failure = errorDescription(error, "failed"); });
        EXPECT_TRUE(qv::test::waitUntil([&] { return saved || !failure.empty(); }, 5000));
        return failure;
    }
    int settingsPosts() const {
        const auto all = paths();
        return int(std::count(all.begin(), all.end(), "POST /api/app/settings"));
    }
};

TEST_F(AccountSettingsTest, ASavesAnswerIsTakenInOnceEverywhere) {
    SignalCount listChanges(model_.get(), &AppModel::summaryChanged);
    SignalCount notifications(&account(), &AccountSettings::notificationsChanged);
    SignalCount units(&account(), &AccountSettings::unitsChanged);

    EXPECT_EQ(saveAndWait({{"notify_channel", JSONValue::string("email")}}), "");
    EXPECT_EQ(account().settings()->notify_channel, "email");
    EXPECT_EQ(model_->summary()->settings->notify_channel, "email");
    EXPECT_EQ(prefs::get(prefs::notifyChannel), "email");
    EXPECT_EQ(listChanges.count(), 1);
    EXPECT_EQ(notifications.count(), 1);
    EXPECT_EQ(units.count(), 0);

    // One car's entry of a map: the others stay, and the mirror lists the muted car.
    EXPECT_EQ(saveAndWait({{"notify_cars", JSONValue::object({{kNova, JSONValue::boolean(false)}})}}), "");
    EXPECT_EQ(prefs::get(prefs::notifyMutedVins), (prefs::Texts{kNova, kComet}));
    EXPECT_EQ(account().settings()->mutedVins(), (prefs::Texts{kNova, kComet}));

    // A refusal changes nothing and says why.
    answer("/api/app/settings", R"({"error":"locked","message":"Settings are locked."})", 500);
    EXPECT_EQ(saveAndWait({{"notify_channel", JSONValue::string("both")}}), "Settings are locked.");
    EXPECT_EQ(account().settings()->notify_channel, "email");
    EXPECT_EQ(prefs::get(prefs::notifyChannel), "email");
    EXPECT_EQ(notifications.count(), 2);

    // Rules saved in a batch of the rules page: the rules that are off reach the gate.
    account().takeInRules({{"sentryAlert", JSONValue::boolean(false)}, {"lowBattery", JSONValue::number(20)}});
    EXPECT_EQ(prefs::get(prefs::notifyDisabledRules), (prefs::Texts{"automationRan", "sentryAlert"}));
    EXPECT_EQ(model_->summary()->settings->disabledRules(), (prefs::Texts{"automationRan", "sentryAlert"}));
    EXPECT_EQ(notifications.count(), 3);
}

TEST_F(AccountSettingsTest, SettingsFromTheServerAreAnnouncedByFamilyAndNeverSentBack) {
    SignalCount notifications(&account(), &AccountSettings::notificationsChanged);
    SignalCount units(&account(), &AccountSettings::unitsChanged);
    SignalCount appearance(&account(), &AccountSettings::appearanceChanged);
    SignalCount polling(&account(), &AccountSettings::pollingChanged);
    const int postsBefore = settingsPosts();

    model_->modifySummary([](std::optional<Summary>& summary) {
        summary->settings->units_distance = "mi";
        summary->settings->theme = "dark";
        summary->settings->notify_min_severity = "critical";
    });
    EXPECT_EQ(account().settings()->units_distance, "mi");
    EXPECT_EQ(prefs::get(prefs::notifyMinSeverity), "critical");
    EXPECT_EQ(std::make_tuple(notifications.count(), units.count(), appearance.count(), polling.count()),
              std::make_tuple(1, 1, 1, 0));

    // Loaded on their own: the same, and the car list follows.
    bool loaded = false;
    account().reload(nullptr, [&] { loaded = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return loaded; }, 5000));
    EXPECT_EQ(model_->summary()->settings, account().settings());
    EXPECT_EQ(settingsPosts(), postsBefore);
}

TEST_F(AccountSettingsTest, AFillingsEchoIsNotSavedButTheMembersChangeIs) {
    model_->modifySummary([](std::optional<Summary>& summary) {
        summary->settings->notify_channel = "email";
        summary->settings->poll_minutes = 5;
        summary->settings->poll_enabled = false;
    });
    struct Case {
        const char* key;
        JSONValue value;
        bool saved;
    };
    const Case cases[] = {
        {"notify_channel", JSONValue::string("email"), false},  // the control shows what was filled
        {"notify_channel", JSONValue::string("email"), true},   // the record is taken once
        {"poll_minutes", JSONValue::number(5), false},          // numbers compare as "5.0"
        {"poll_enabled", JSONValue::boolean(true), true},       // another value than the filled one
        {"notify_volume", JSONValue::string("loud"), true},     // filled "medium": the member's choice
        {"units_distance", JSONValue::string("mi"), true},      // a key without an echo
    };
    for (const auto& c : cases) EXPECT_EQ(account().shouldSave(c.key, c.value), c.saved) << c.key;
}

// The program's snoozes, owned here: a notification's snooze and the
// settings' resume go through the same ledger, each answer lands in the held
// settings, and the device key follows both.
class SnoozeHoldTest : public AccountSettingsTest {
protected:
    void SetUp() override {
        AccountSettingsTest::SetUp();
        notify::Notifier::install(&notifier_);
        center_ = std::make_unique<notify::NotificationCenter>(
            account().snoozeHold(), [] {}, [] {});
    }
    void TearDown() override {
        qv::app::detail::taskPool().waitForDone();
        center_.reset();
        notify::Notifier::install(nullptr);
        ModelFixture::TearDown();
    }
    // The member presses "Snooze" on a notification of the car.
    void snoozeFromNotification(const char* vin) {
        notify::OpenNotification shown;
        shown.identifier = "event-1";
        shown.vin = vin;
        center_->answer(shown, QString::fromLatin1(notify::kSnoozeAction));
    }
    bool snoozedOnTheDevice(const char* vin) const {
        const Json held = prefs::get(prefs::notifySnooze);
        return held.contains(vin) && held[vin].get<double>() > double(QDateTime::currentMSecsSinceEpoch());
    }
    bool snoozedInTheSettings(const char* vin) {
        const auto& snoozes = account().settings()->notify_snooze;
        if (!snoozes || !snoozes->contains(vin)) return false;
        return snoozes->at(vin) > double(QDateTime::currentMSecsSinceEpoch());
    }
    bool resumeAndWait(const char* vin) {
        bool resumed = false;
        account().resumeSnooze(vin, nullptr, [&] { resumed = true; });
        return qv::test::waitUntil([&] { return resumed; }, 5000);
    }

    notify::FakeNotifier notifier_;
    std::unique_ptr<notify::NotificationCenter> center_;
};

TEST_F(SnoozeHoldTest, ANotificationsSnoozeIsHeldInTheSettingsUntilTheirResume) {
    SignalCount notifications(&account(), &AccountSettings::notificationsChanged);
    snoozeFromNotification(kNova);
    EXPECT_TRUE(snoozedOnTheDevice(kNova));  // at once, before the server answers
    ASSERT_TRUE(qv::test::waitUntil([&] { return center_->snoozesUnderWay() == 0; }, 5000));
    EXPECT_TRUE(snoozedInTheSettings(kNova));
    EXPECT_TRUE(model_->summary()->settings->notify_snooze->contains(kNova));  // the car list shows it too
    EXPECT_EQ(notifications.count(), 1);

    // Another setting saved later writes every mirror from the held settings:
    // the snooze stays.
    bool saved = false;
    account().save({{"notify_channel", JSONValue::string("email")}}, nullptr, [&] { saved = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return saved; }, 5000));
    EXPECT_TRUE(snoozedOnTheDevice(kNova));

    ASSERT_TRUE(resumeAndWait(kNova));
    EXPECT_FALSE(snoozedOnTheDevice(kNova));
    EXPECT_FALSE(snoozedInTheSettings(kNova));
}

// The member snoozes from a notification and resumes from the settings while
// the snooze's answer is slow: the resume was sent later, so the snooze's late
// answer does not bring the snooze back.
TEST_F(SnoozeHoldTest, AResumeSentAfterASlowSnoozeStandsOverItsLateAnswer) {
    server_.fault(Json{{"path", "/api/app/notify/snooze"}, {"mode", "stall"}, {"ms", 600}, {"count", 1}});
    snoozeFromNotification(kNova);
    ASSERT_TRUE(resumeAndWait(kNova));
    ASSERT_TRUE(qv::test::waitUntil([&] { return center_->snoozesUnderWay() == 0; }, 5000));
    EXPECT_FALSE(snoozedOnTheDevice(kNova));
    EXPECT_FALSE(snoozedInTheSettings(kNova));
}

}  // namespace account_settings_test
}  // namespace qv::app::test
