// The settings page's state and save service against the local server: a load
// sends nothing back, a member's change sends one patch, changes made before
// the first load are refused, gathered changes go out together.

#include <gtest/gtest.h>

#include "app/design/Appearance.h"
#include "app/model/AccountSettings.h"
#include "app/model/WriteOutcome.h"
#include "app/settings/SettingsFixture.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/ShortRequestTimeout.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace {

using pages::settings::SettingsSaver;
using pages::settings::SettingsState;

class SettingsCoreTest : public SettingsFixture {
protected:
    void load() {
        int fills = 0;
        const auto connection = QObject::connect(state_.get(), &SettingsState::filled, [&] { ++fills; });
        bool devices = false;
        const auto deviceConnection =
            QObject::connect(state_.get(), &SettingsState::pushDevicesChanged, [&] { devices = true; });
        state_->reload();
        ASSERT_TRUE(qv::test::waitUntil([&] { return fills == 1 && devices; }, 5000));
        QObject::disconnect(connection);
        QObject::disconnect(deviceConnection);
    }

    std::vector<Json> settingsPosts() const { return posts("/api/app/settings"); }

    bool waitForPosts(std::size_t count) {
        return qv::test::waitUntil(
            [&] { return settingsPosts().size() >= count && model_->account().actionsUnderWay() == 0; }, 5000);
    }
};

TEST_F(SettingsCoreTest, ALoadFillsAndSendsNothing) {
    EXPECT_EQ(state_->phase(), SettingsState::Phase::loading);
    load();
    EXPECT_EQ(state_->phase(), SettingsState::Phase::loaded);
    EXPECT_TRUE(state_->hydrated());
    ASSERT_TRUE(state_->settings());
    EXPECT_TRUE(state_->pushDevicesLoaded());
    // The device keys the alerts read follow the loaded settings.
    EXPECT_EQ(prefs::get(prefs::notifyChannel), state_->settings()->notify_channel.value_or("push"));
    EXPECT_TRUE(settingsPosts().empty());
    // The sample member administers the server: the people and the usage come too.
    ASSERT_TRUE(model_->isAdmin());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !state_->users().empty(); }, 5000));
    EXPECT_EQ(requestsTo("/api/admin/usage").size(), 1u);
    EXPECT_EQ(requestsTo("/api/app/account-deletion").size(), 1u);
}

TEST_F(SettingsCoreTest, ALoadTakesTheServersThemeAndKeepsTheDeviceKeysInTheChoicesWords) {
    load();
    design::AppearancePreference::instance().set("light");
    const std::string theme = "art";
    saver_->savePatch({{"theme", JSONValue::string(theme)},
                       {"notify_min_severity", JSONValue::string("info")},
                       {"notify_sound", JSONValue::string("trumpet")},
                       {"notify_volume", JSONValue::string("LOUD")}});
    ASSERT_TRUE(waitForPosts(1));
    load();
    EXPECT_EQ(design::AppearancePreference::instance().text(), QStringLiteral("art"));
    EXPECT_EQ(prefs::get(prefs::notifyMinSeverity), "warning");
    EXPECT_EQ(prefs::get(prefs::notifySound), "quorvel");
    EXPECT_EQ(prefs::get(prefs::notifyVolume), "normal");
    design::AppearancePreference::instance().set("space");
}

TEST_F(SettingsCoreTest, AFailedFirstLoadShowsWhyAndALaterOneKeepsWhatWasFilled) {
    server_.fault(Json{{"path", "/api/app/settings"}, {"method", "GET"}, {"mode", "status"}, {"status", 503}});
    load();
    EXPECT_EQ(state_->phase(), SettingsState::Phase::failed);
    EXPECT_FALSE(state_->failureText().isEmpty());
    EXPECT_FALSE(state_->hydrated());
    EXPECT_FALSE(state_->settings());

    server_.clearFaults();
    load();
    EXPECT_EQ(state_->phase(), SettingsState::Phase::loaded);
    ASSERT_TRUE(state_->hydrated());

    server_.fault(Json{{"path", "/api/app/settings"}, {"method", "GET"}, {"mode", "status"}, {"status", 503}});
    load();
    EXPECT_EQ(state_->phase(), SettingsState::Phase::loaded);  // the page keeps its cards
    EXPECT_FALSE(state_->settings());
    EXPECT_TRUE(state_->hydrated());
    EXPECT_TRUE(state_->effective());  // the car list's settings stand in
}

TEST_F(SettingsCoreTest, AChangeBeforeTheFirstLoadIsRefusedWithTheToast) {
    EXPECT_FALSE(saver_->mayChange());
    ASSERT_EQ(toasts_.size(), 1u);
    EXPECT_EQ(toasts_[0].text, QStringLiteral("Not saved \u2014 settings haven\u2019t loaded yet."));
    EXPECT_TRUE(toasts_[0].isError);
    EXPECT_DOUBLE_EQ(toasts_[0].seconds, 3.5);
    load();
    EXPECT_TRUE(saver_->mayChange());
    EXPECT_EQ(toasts_.size(), 1u);
}

TEST_F(SettingsCoreTest, AChangeSendsOnePatchAndTheServerKeepsIt) {
    load();
    saver_->savePatch(SettingsSaver::Patch{{"email_digest", JSONValue::string("weekly")}});
    ASSERT_TRUE(waitForPosts(1));
    ASSERT_EQ(settingsPosts().size(), 1u);
    EXPECT_EQ(settingsPosts()[0], (Json{{"email_digest", "weekly"}}));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !toasts_.empty(); }, 5000));
    EXPECT_EQ(toasts_.back().text, QStringLiteral("Saved"));
    EXPECT_DOUBLE_EQ(toasts_.back().seconds, 2.5);

    load();  // read again: the server kept it, and the load sends nothing
    EXPECT_EQ(state_->settings()->email_digest, "weekly");
    EXPECT_EQ(settingsPosts().size(), 1u);
}

// A save that got no answer in time may still be made by the server: no
// failure is told, and the settings are read again once the server answers.
TEST_F(SettingsCoreTest, ASaveWithoutAnAnswerInTimeSaysSoAndIsReadAgain) {
    using namespace std::chrono_literals;
    load();
    ASSERT_NE(model_->account().settings()->email_digest, "daily");
    const qv::test::ShortRequestTimeout shortTimeout(1000ms);
    server_.fault(
        Json{{"path", "/api/app/settings"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    saver_->savePatch(SettingsSaver::Patch{{"email_digest", JSONValue::string("daily")}});
    ASSERT_TRUE(waitForPosts(1));
    ASSERT_FALSE(toasts_.empty());
    EXPECT_EQ(toasts_.back().text, QString::fromUtf8(kOutcomeUnknownText));
    EXPECT_FALSE(toasts_.back().isError);
    EXPECT_NE(model_->account().settings()->email_digest, "daily");

    // The server wakes and saves it; its next answer brings the settings again.
    server_.releaseStalls();
    server_.clearRequests();
    model_->reloadSummary();
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            return !requestsTo("/api/app/settings").empty() && model_->account().settings()->email_digest == "daily";
        },
        5000));
}

TEST_F(SettingsCoreTest, GatheredChangesGoOutTogetherAndAFailureWaitsForTheNextSave) {
    load();
    saver_->saveSoon("units_distance", JSONValue::string("km"));
    clock_.advance(0.2);
    saver_->saveSoon("units_temp", JSONValue::string("C"));
    clock_.advance(0.2);
    saver_->saveSoon("units_pressure", JSONValue::string("bar"));
    EXPECT_TRUE(settingsPosts().empty());
    server_.fault(Json{{"path", "/api/app/settings"}, {"method", "POST"}, {"mode", "status"}, {"status", 500}});
    clock_.advance(0.3);
    ASSERT_TRUE(waitForPosts(1));
    EXPECT_EQ(settingsPosts()[0], (Json{{"units_distance", "km"}, {"units_pressure", "bar"}, {"units_temp", "C"}}));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !saver_->waiting().empty(); }, 5000));
    EXPECT_TRUE(toasts_.back().isError);
    EXPECT_TRUE(toasts_.back().text.startsWith(QStringLiteral("Could not save: ")));

    // The member changed one of them meanwhile: the newer value goes out.
    server_.clearFaults();
    saver_->saveSoon("units_temp", JSONValue::string("F"));
    clock_.advance(0.3);
    ASSERT_TRUE(waitForPosts(2));
    EXPECT_EQ(settingsPosts()[1], (Json{{"units_distance", "km"}, {"units_pressure", "bar"}, {"units_temp", "F"}}));
    EXPECT_TRUE(saver_->waiting().empty());
}

}  // namespace
}  // namespace qv::app::test
