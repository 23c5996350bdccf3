// The title of an alert notification: the server's prose as it came, never
// a bare key.

#include <gtest/gtest.h>

#include "app/model/AlertTitle.h"

namespace qv::app::test {
namespace {

using notify::alertTitle;

TEST(AlertTitleTest, NotificationsShowTitlesNotKeys) {
    struct Case {
        std::optional<std::string> name;
        std::optional<std::string> rule;
        const char* title;
    };
    const Case cases[] = {
        {"Nova unlocked", "unlocked", "Nova unlocked"},  // the server's prose wins over the rule's title
        {"Model 3: Charge done in about 15 min", {}, "Model 3: Charge done in about 15 min"},
        {"driveEnded", "driveEnd", "Drive ended"},  // a key with its rule: the rule's title
        {"driveEnd", {}, "Drive ended"},            // the name is itself a rule
        {"chargeAlmostDone", {}, "Charge almost done"},
        {{}, "userPresent", "Someone got in"},
        {"driveEnded", {}, "Drive ended"},  // unknown keys read as a sentence
        {"sentryAlert", {}, "Sentry alert"},
        {"door_lock", {}, "Door lock"},
        {"lowTPMS", {}, "Low TPMS"},
        {"driveEnded", "someFutureRule", "Drive ended"},
        {{}, "someFutureRule", "Quorvel"},
        {{}, {}, "Quorvel"},
        {"", {}, "Quorvel"},
        {"Unlocked", {}, "Unlocked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("(none)") + " / " + c.rule.value_or("(none)"));
        EXPECT_EQ(alertTitle(c.name, c.rule), c.title);
    }
}

TEST(AlertTitleTest, EveryRuleWithASoundHasATitle) {
    // The rules the server raises alerts for; each must read as a title.
    const char* const rules[] = {
        "driveStart",     "driveEnd",       "destinationChanged", "speedAbove",        "chargeStart",
        "chargeStop",     "chargeComplete", "pluggedIn",          "chargeAlmostDone",  "notPluggedHome",
        "batteryBelow",   "batteryAbove",   "rangeBelow",         "awakeDrain",        "drainToday",
        "unlocked",       "doorOpened",     "sentryTrigger",      "portOpen",          "updateInstalled",
        "weeklySummary",  "userPresent",    "carMoved",           "leftUnlocked",      "leftOpen",
        "softwareUpdate", "tpms",           "tyrePressureBelow",  "odometerMilestone", "offlineFor",
        "climateOn",      "antiMold",       "rainWindows",        "dailySummary",      "automationRan",
        "arrivalLow",     "fastChargeIdle", "windowsOpen",        "sentryOffAway",     "tyreLeak",
        "cabinHot",
    };
    for (const char* rule : rules) {
        SCOPED_TRACE(rule);
        const auto title = notify::ruleTitle(rule);
        ASSERT_TRUE(title.has_value());
        EXPECT_NE(*title, rule);
        EXPECT_NE(title->find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    }
}

}  // namespace
}  // namespace qv::app::test
