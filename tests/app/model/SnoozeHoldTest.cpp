// One owner of the program's snoozes: a notification's snooze and the
// settings' resume go through the same ledger, each answer lands in the
// settings held for the account, and the device key follows both.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThreadPool>

#include "app/model/AccountSettings.h"
#include "app/model/ModelFixture.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/services/notify/NotificationCenter.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::test {
namespace snooze_hold_test {

class SnoozeHoldTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        refreshAndWait();
        ASSERT_TRUE(account().settings());
        notify::Notifier::install(&notifier_);
        center_ = std::make_unique<notify::NotificationCenter>(
            account().snoozeHold(), [] {}, [] {});
    }
    void TearDown() override {
        QThreadPool::globalInstance()->waitForDone();
        center_.reset();
        notify::Notifier::install(nullptr);
        ModelFixture::TearDown();
    }
    AccountSettings& account() { return model_->account(); }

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

}  // namespace snooze_hold_test
}  // namespace qv::app::test
