// An automation read as WHEN / IF / DO pieces, in the member's units.

#include <gtest/gtest.h>

#include "app/automations/AutomationSentence.h"
#include "app/automations/RuleObjectText.h"
#include "app/automations/SentenceView.h"
#include "core/model/Record.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {
namespace {

using test::object;

class AutomationSentenceTest : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", std::nullopt}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }

    std::vector<Place> places_ = [] {
        Place home;
        home.id = 3;
        home.name = "Home";
        Place unnamed;
        unnamed.id = 5;
        return std::vector<Place>{home, unnamed};
    }();
    std::vector<CommandSpec> commands_ = [] {
        CommandSpec temps;
        temps.name = "set_temps";
        temps.label = "Set temperature";
        return std::vector<CommandSpec>{temps};
    }();
    std::vector<RuleDef> rules_ = [] {
        RuleDef low;
        low.key = "lowBattery";
        low.label = "Battery low";
        return std::vector<RuleDef>{low};
    }();
    std::optional<ServerSettings> settings_ = [] {
        ServerSettings celsius;
        celsius.units_temp = "C";
        celsius.units_distance = "km";
        return celsius;
    }();
    SentenceSources sources() const { return {places_, commands_, rules_, settings_}; }
};

TEST_F(AutomationSentenceTest, TriggersReadAsWords) {
    struct Case {
        const char* trigger;
        Segs segs;
    };
    for (const auto& c : std::vector<Case>{
             {R"({"type":"time","at":"07:30","days":[1,3,5]})",
              {{"it is ", false}, {"07:30", true}, {" on Mon, Wed, Fri", false}}},
             {R"({"type":"time","at":"07:30","days":[0,1,2,3,4,5,6]})",
              {{"it is ", false}, {"07:30", true}, {" every day", false}}},
             // Numeric texts count, numbers are truncated, duplicates stay.
             {R"({"type":"time","at":"07:30","days":["2",2.9]})",
              {{"it is ", false}, {"07:30", true}, {" on Tue, Tue", false}}},
             {R"({"type":"sun","offsetMinutes":-30})", {{"30 min", true}, {" before ", false}, {"sunset", true}}},
             {R"({"type":"sun","offsetMinutes":0,"event":"sunrise"})", {{"it is ", false}, {"sunrise", true}}},
             {R"({"type":"interval"})", {{"every ", false}, {"60 min", true}}},
             {R"({"type":"interval","everyMinutes":120.4})", {{"every ", false}, {"120 min", true}}},
             {R"({"type":"field","field":"BatteryLevel","op":"<=","value":20,"forMinutes":"5"})",
              {{"Battery Level", true}, {" is at most ", false}, {"20 %", true}}},
             {R"({"type":"field","field":"InsideTemp","op":"~","value":"warm","forMinutes":10})",
              {{"Inside Temp", true}, {" ~ ", false}, {"warm", true}, {" for ", false}, {"10 min", true}}},
             {R"({"type":"location","geofence":"3"})", {{"the car arrives at ", false}, {"Home", true}}},
             {R"({"type":"location","geofence":1e300,"on":"leave"})", {{"the car leaves ", false}, {"a place", true}}},
             {R"({"type":"location","geofence":5})", {{"the car arrives at ", false}, {"a place", true}}},
             {R"({"type":"event","name":"lowBattery"})", {{"Battery low", true}}},
             {R"({"type":"rocket"})", {}},
         }) {
        EXPECT_EQ(triggerSegs(object(c.trigger), sources()), c.segs) << c.trigger;
    }
}

TEST_F(AutomationSentenceTest, ConditionsAndActionsJoinIntoTheSentence) {
    const auto automation = fromJson<Automation>(parseJson(R"({
        "match_mode":"ANY",
        "conditions":[{"kind":"day","days":[6,0]},{"kind":"location","geofence":3,"op":"outside"}],
        "actions":[{"command":"set_temps","args":{"driver_temp":21,"lat":1,"on":true}},{"command":"wake","args":{}}]})"));
    const auto sentence = automationSentence(automation, sources());
    EXPECT_TRUE(sentence.when.empty());
    // Only the lower-case "any" joins with "or".
    EXPECT_EQ(segsPlainText(sentence.ifs), "it is Sun, Sat and the car is away from Home");
    EXPECT_EQ(segsPlainText(sentence.thens), "Set temperature \u00b7 driver temp 21 \u00b0C, on then Wake");
    EXPECT_EQ(segsPlainText(conditionSegs(object(R"({"kind":"day","days":[]})"), places_, settings_)), "it is any day");

    ServerSettings fahrenheit;
    fahrenheit.units_temp = "F";
    EXPECT_EQ(segsPlainText(
                  actionSegs(object(R"({"command":"set_temps","args":{"driver_temp":21}})"), commands_, fahrenheit)),
              "Set temperature \u00b7 driver temp 69.8 \u00b0F");
}

// Command and argument names read as words and switches as their state: no
// identifier such as "driver_temp" or a bare "true" reaches the member; a
// message stays as written.
TEST_F(AutomationSentenceTest, ActionArgumentsReadAsWords) {
    struct Case {
        const char* action;
        const char* text;
    };
    for (const auto& c : {
             Case{R"({"command":"set_temps","args":{"passenger_temp":20}})",
                  "Set temperature \u00b7 passenger temp 20 \u00b0C"},
             Case{R"({"command":"speed_limit","args":{"limit_mph":65}})", "Speed limit \u00b7 limit 65 mph"},
             Case{R"({"command":"sentry","args":{"on":false}})", "Sentry \u00b7 off"},
             Case{R"({"command":"heater","args":{"rear_window":true,"steering_wheel":false}})",
                  "Heater \u00b7 rear window, no steering wheel"},
             Case{R"({"command":"notify","args":{"message":"hello_there"}})", "Notify \u00b7 \u201chello_there\u201d"},
         }) {
        EXPECT_EQ(segsPlainText(actionSegs(object(c.action), commands_, settings_)), c.text) << c.action;
    }
}

// Names come from members and the server: markup in them is shown, never obeyed.
TEST_F(AutomationSentenceTest, RichTextEscapesEveryPiece) {
    places_[0].name = "<b>Home</b> & \"co\"";
    const auto segs = triggerSegs(object(R"({"type":"location","geofence":3,"on":"<i>x</i>"})"), sources());
    const auto html = segsRichText(segs, {"#000000", "#eeeeee", "#333333"});
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Home&lt;/b&gt; &amp; &quot;co&quot;")));
}

}  // namespace
}  // namespace qv::app::pages
