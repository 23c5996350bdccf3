// The account's settings: a save's answer taken in once (held, car list,
// device mirrors, one announcement of its family), settings from the server
// taken in without being sent back, and the echo of a filling told apart
// from the member's change.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/AccountSettings.h"
#include "app/model/ModelFixture.h"
#include "core/model/Account.h"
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

}  // namespace account_settings_test
}  // namespace qv::app::test
