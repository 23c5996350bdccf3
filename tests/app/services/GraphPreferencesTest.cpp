// The graphs page's stored choices, read with their types checked, and
// "Graph this field" keeping the newest twelve.

#include <gtest/gtest.h>

#include "app/services/GraphPreferences.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace {

TEST(GraphPreferencesTypes, StoredValuesOfTheWrongTypeReadAsNone) {
    struct Case {
        const char* why;
        Json stored;
        std::optional<std::vector<std::string>> fields;
        std::optional<std::int64_t> resolution;
    };
    const Case cases[] = {
        {"a list of texts", Json::array({"A", "B"}), std::vector<std::string>{"A", "B"}, std::nullopt},
        {"an empty list is a choice of none", Json::array(), std::vector<std::string>{}, std::nullopt},
        {"a list with a number in it is not a list of texts", Json::array({"A", 3}), std::nullopt, std::nullopt},
        {"a text", Json("A"), std::nullopt, std::nullopt},
        {"a whole number", Json(300000), std::nullopt, 300000},
        {"a fraction is no detail level", Json(1.5), std::nullopt, std::nullopt},
        {"nothing stored", Json(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graphFieldsFrom(c.stored), c.fields) << c.why;
        EXPECT_EQ(graphResolutionFrom(c.stored), c.resolution) << c.why;
    }
}

TEST(GraphPreferencesStore, DefaultsAndRoundTrips) {
    qv::test::TestHome home;
    EXPECT_FALSE(GraphPreferences::fields());
    EXPECT_EQ(GraphPreferences::preset(), "24h");
    EXPECT_FALSE(GraphPreferences::combined());
    EXPECT_TRUE(GraphPreferences::linkedCursor());
    EXPECT_EQ(GraphPreferences::resolutionMs(), 60000);

    prefs::set(prefs::graphSync, false);
    EXPECT_FALSE(GraphPreferences::linkedCursor());
    prefs::set(prefs::graphRes, Json("hourly"));
    EXPECT_EQ(GraphPreferences::resolutionMs(), 60000) << "not a whole number";
    GraphPreferences::setResolutionMs(0);
    EXPECT_EQ(GraphPreferences::resolutionMs(), 0) << "auto detail is a real choice";
    prefs::set(prefs::graphFields, Json("BatteryLevel"));
    EXPECT_FALSE(GraphPreferences::fields());
}

TEST(GraphPreferencesStore, GraphThisFieldKeepsTheNewestTwelve) {
    qv::test::TestHome home;
    GraphPreferences::addField("A");
    EXPECT_EQ(GraphPreferences::fields(), (std::vector<std::string>{"A"}));
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back("F" + std::to_string(i));
    GraphPreferences::setFields(twelve);
    GraphPreferences::addField("New");
    auto expected = std::vector<std::string>(twelve.begin() + 1, twelve.end());
    expected.push_back("New");
    EXPECT_EQ(GraphPreferences::fields(), expected);
    GraphPreferences::addField("F5");
    EXPECT_EQ(GraphPreferences::fields(), expected) << "a listed field leaves the list alone";
}

}  // namespace
}  // namespace qv::app::test
