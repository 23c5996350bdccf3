// Each named write lands in the key its page reads back, a flip answers the
// value it stored, and a choice its page reports as not saved never lands
// later by the store's own retry.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/model/HudLayoutEditing.h"
#include "app/model/ViewPreferences.h"
#include "app/services/GraphPreferences.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/FaultyFiles.h"
#include "support/TestHome.h"

namespace qv::app {
namespace view_preferences_test {

struct Case {
    const char* name;
    std::function<WriteResult()> write;
    std::function<bool()> landed;
};

TEST(ViewPreferences, EachWriteLandsInTheKeyItsPageReads) {
    qv::test::TestHome home;
    const Case cases[] = {
        {"intro seen", [] { return ViewPreferences::markIntroSeen(); }, [] { return prefs::get(prefs::hasSeenIntro); }},
        {"notification scheme", [] { return ViewPreferences::mirrorNotificationScheme(true); },
         [] { return prefs::get(prefs::notificationSystemAppearance) == prefs::Text("dark"); }},
        {"map cars", [] { return ViewPreferences::setMapCars("one"); },
         [] { return prefs::get(prefs::mapCars) == "one"; }},
        // The two period presets are separate keys: one page's choice never moves the other's.
        {"drives preset", [] { return ViewPreferences::setDrivesPreset("7d"); },
         [] {
             return prefs::get(prefs::drivesRangePreset) == prefs::Text("7d") && !prefs::has(prefs::chargesRangePreset);
         }},
        {"charges preset", [] { return ViewPreferences::setChargesPreset("1y"); },
         [] {
             return prefs::get(prefs::chargesRangePreset) == prefs::Text("1y") &&
                    prefs::get(prefs::drivesRangePreset) == prefs::Text("7d");
         }},
        {"quick tiles", [] { return ViewPreferences::setQuickTileOrder("lock,climate"); },
         [] { return prefs::get(prefs::quickTileOrder) == "lock,climate"; }},
        {"driving layout", [] { return ViewPreferences::setDrivingLayout("speed"); },
         [] { return prefs::get(prefs::hudLayout) == "speed"; }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(entry.write());
        EXPECT_TRUE(entry.landed());
    }
}

TEST(ViewPreferences, AFlipAnswersWhatItStored) {
    qv::test::TestHome home;
    const struct {
        const char* name;
        std::function<bool()> flip;
        const prefs::Key<bool>& key;
    } flips[] = {
        {"map hides me", [] { return ViewPreferences::toggleMapHidesMe(); }, prefs::mapHideMe},
        {"driving sound", [] { return ViewPreferences::toggleDrivingSound(); }, prefs::hudSound},
    };
    for (const auto& entry : flips) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(entry.flip());
        EXPECT_TRUE(prefs::get(entry.key));
        EXPECT_FALSE(entry.flip());
        EXPECT_FALSE(prefs::get(entry.key));
    }
}

// The Graphs page, the field sheet's "Graph this field" and the driving
// view's layout editor each say "Couldn't …" when the disk refuses: what they
// said was not saved stays so once the disk takes writes again.
TEST(ViewPreferences, AChoiceReportedAsNotSavedNeverLandsLater) {
    qv::test::TestHome home;
    ASSERT_TRUE(GraphPreferences::setFields({"BatteryLevel"}));
    ASSERT_TRUE(ViewPreferences::setDrivingLayout("speed"));
    const Case cases[] = {
        {"graphs page fields",
         [] {
             return GraphPreferences::setFields({"BatteryLevel", "VehicleSpeed"});
         },
         [] { return GraphPreferences::fields() != std::vector<std::string>{"BatteryLevel"}; }},
        {"graph this field", [] { return GraphPreferences::addField("PackVoltage"); },
         [] { return GraphPreferences::fields() != std::vector<std::string>{"BatteryLevel"}; }},
        {"driving layout",
         [] {
             return WriteResult{storeHudLayout({"power", "speed"}, {}).empty() ? 0 : ENOSPC};
         },
         [] { return prefs::get(prefs::hudLayout) != "speed"; }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        {
            qv::test::FaultyFiles disk;
            disk.fail(qv::test::FaultyFiles::Call::write, ENOSPC);
            EXPECT_FALSE(entry.write());
        }
        EXPECT_FALSE(entry.landed()) << "refused: the old choice holds";
        prefs::suite(prefs::Suite::shared).catchUp();
        prefs::suite(prefs::Suite::app).catchUp();
        EXPECT_FALSE(entry.landed()) << "nor lands by the retry once the disk recovers";
    }
}

}  // namespace view_preferences_test
}  // namespace qv::app
