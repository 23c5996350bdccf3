// The rule format: lenient readers, the forms of a trigger, a condition and
// an action, and the record the editor saves, which must give back what the
// server sent wherever nothing was edited. Then what the forms refuse: a
// compared value its field cannot take, an argument the car does not accept,
// a place off the globe, each with the sentence shown beside its field.

#include <gtest/gtest.h>

#include "app/automations/EditorDraft.h"
#include "app/automations/RuleLimits.h"
#include "core/model/AutomationsAnswer.h"
#include "core/model/Record.h"

namespace qv::app::pages {
namespace rule_format_test {

JSONValue json(const char* text) { return JSONValue::fromJson(parseJson(text)); }
RuleObject object(const char* text) { return *json(text).asObject(); }

ServerSettings units(const char* temperature) {
    ServerSettings settings;
    settings.units_temp = temperature;
    settings.units_distance = "km";
    return settings;
}

Place place(std::int64_t id, const char* name) {
    Place made;
    made.id = id;
    made.name = name;
    return made;
}

RuleContext context(const char* temperature = "C", char decimalMark = '.') {
    RuleContext made;
    made.groups = {{"Climate", {"InsideTemp"}}, {"Charging", {"BatteryLevel"}}};
    made.places = {place(1, "Home"), place(4, "Office")};
    made.settings = units(temperature);
    made.style.decimalMark = decimalMark;
    made.now = {12, 0};
    return made;
}

TEST(RuleValuesTest, ReadIntegersAndDaysLeniently) {
    struct Case {
        const char* value;
        std::optional<std::int64_t> integer;
    };
    for (const auto& c : std::vector<Case>{{"12", 12},
                                           {"12.9", 12},
                                           {"-3.5", -3},
                                           {R"("12")", 12},
                                           {R"("12.9")", 12},
                                           {R"("+7")", 7},
                                           {R"("twelve")", std::nullopt},
                                           {"1e300", std::nullopt},  // past the 64-bit range
                                           {"true", std::nullopt},
                                           {"null", std::nullopt}}) {
        const auto value = json(c.value);
        EXPECT_EQ(jsonInt(&value), c.integer) << c.value;
    }
    const auto days = json(R"([1, "3", 7, -1, "x", 2.5, 3])");
    EXPECT_EQ(jsonDays(&days), (std::vector<int>{1, 2, 3, 3}));
    const auto notArray = json(R"("1,2")");
    EXPECT_TRUE(jsonDays(&notArray).empty());
}

TEST(RuleValuesTest, ClockTextsAndNumbersWithoutGrouping) {
    EXPECT_EQ(parseClock("7:5"), (ClockTime{7, 5}));
    EXPECT_EQ(parseClock("22:00"), (ClockTime{22, 0}));
    for (const char* bad : {"7", "1:2:3", "", "ab:cd", "25:00"}) EXPECT_FALSE(parseClock(bad)) << bad;
    EXPECT_EQ(clockText({7, 5}), "07:05");

    const NumberStyle comma{','};
    EXPECT_EQ(plainNumberText(12345.6, {}), "12346");  // no grouping, whole at 100 and above
    EXPECT_EQ(plainNumberText(70.7, comma), "70,7");
    EXPECT_EQ(plainNumberText(-0.04, {}), "0");
    EXPECT_EQ(parseNumberText("70,7", comma), 70.7);
    EXPECT_EQ(parseNumberText("70.7", comma), 70.7);
    EXPECT_EQ(parseNumberText("1e2", {}), 100);
    for (const char* bad : {"1,234.5", " 5", "5 ", "", "inf", "12a"}) EXPECT_FALSE(parseNumberText(bad, comma)) << bad;
}

TEST(RuleFormTest, TriggersReadAndWriteByKind) {
    const auto ctx = context("F");
    struct Case {
        const char* stored;
        const char* written;
    };
    for (const auto& c : std::vector<Case>{
             // No "days": every day, written as an empty list.
             {R"({"type":"time","at":"06:45"})", R"({"at":"06:45","days":[],"type":"time"})"},
             {R"({"type":"field","field":"BatteryLevel","op":"<=","value":80})",
              R"({"field":"BatteryLevel","forMinutes":0,"op":"<=","type":"field","value":80})"},
             // A value the editor cannot show is written back as the empty text.
             {R"({"type":"field","field":"BatteryLevel","op":">","value":true})",
              R"({"field":"BatteryLevel","forMinutes":0,"op":">","type":"field","value":""})"},
             {R"({"type":"location","geofence":"4.9","on":"leave"})",
              R"({"geofence":4,"on":"leave","type":"location"})"},
             // A place that is gone: the first saved one.
             {R"({"type":"location","geofence":99})", R"({"geofence":1,"on":"enter","type":"location"})"},
             {R"({"type":"sun","event":"sunrise"})", R"({"event":"sunrise","offsetMinutes":0,"type":"sun"})"},
             // A kind this client does not know is kept as its type, written as a sun trigger.
             {R"({"type":"moon","x":1})", R"({"event":"sunset","offsetMinutes":-30,"type":"moon"})"},
         }) {
        const auto written = writeTrigger(readTrigger(object(c.stored), ctx), ctx);
        EXPECT_EQ(JSONValue::object(written).toJson().dump(), parseJson(c.written).dump()) << c.stored;
    }
}

TEST(RuleFormTest, ValuesAreTypedInTheMembersUnits) {
    auto ctx = context("F", ',');
    auto state = readTrigger(object(R"({"type":"field","field":"InsideTemp","op":">","value":21.5})"), ctx);
    EXPECT_EQ(state.value.text, "70,7");
    // Untouched, the very number that came goes back.
    EXPECT_EQ(*writeTrigger(state, ctx).at("value").asNumber(), 21.5);
    state.value.text = "72";
    EXPECT_NEAR(*writeTrigger(state, ctx).at("value").asNumber(), 22.22, 0.01);
    state.value.text = "warm";
    EXPECT_EQ(*writeTrigger(state, ctx).at("value").asString(), "warm");

    // A new automation on a car that reports the cabin: 23 °C in the member's unit.
    EXPECT_EQ(readTrigger(std::nullopt, ctx).value.text, "73,4");
    ctx.groups = {{"Charging", {"BatteryLevel"}}};
    const auto fresh = readTrigger(std::nullopt, ctx);
    EXPECT_EQ(fresh.field, "BatteryLevel");
    EXPECT_EQ(fresh.value.text, "23");
    EXPECT_EQ(fresh.at, (ClockTime{7, 30}));
    EXPECT_EQ(fresh.placeId, 1);
}

TEST(RuleFormTest, ConditionsReadAndWriteByKind) {
    const auto ctx = context();
    struct Case {
        const char* stored;
        const char* written;
    };
    for (const auto& c : std::vector<Case>{
             {R"({"kind":"day","days":[]})", R"({"days":[0,1,2,3,4,5,6],"kind":"day"})"},
             {R"({"kind":"time","from":"22:00","to":"06:00"})", R"({"from":"22:00","kind":"time","to":"06:00"})"},
             {R"({"kind":"location","geofence":4,"op":"outside"})",
              R"({"geofence":4,"kind":"location","op":"outside"})"},
             // An operator outside the table opens as "is above".
             {R"({"kind":"field","field":"BatteryLevel","op":"~","value":50})",
              R"({"field":"BatteryLevel","kind":"field","op":">","value":50})"},
             // Without a kind, or with one this client does not know: a value comparison.
             {R"({"field":"BatteryLevel","value":"x"})",
              R"({"field":"BatteryLevel","kind":"field","op":">","value":"x"})"},
         }) {
        const auto written = writeCondition(readCondition(object(c.stored), ctx), ctx);
        EXPECT_EQ(JSONValue::object(written).toJson().dump(), parseJson(c.written).dump()) << c.stored;
    }
    auto fresh = readCondition(std::nullopt, ctx);
    EXPECT_EQ(fresh.field, "InsideTemp");
    EXPECT_EQ(fresh.from, (ClockTime{22, 0}));
    fresh.kind = "location";
    fresh.placeId = 99;
    EXPECT_FALSE(conditionValid(fresh, ctx.places));
    EXPECT_FALSE(conditionValid(readCondition(object(R"({"kind":"location"})"), ctx), {}));
}

TEST(RuleFormTest, ActionsCarryHiddenArgumentsAsTheyCame) {
    const auto ctx = context("F");
    std::map<std::string, std::vector<std::string>> args{{"navigate", {"lat", "lon", "order", "on"}},
                                                         {"set_temps", {"driver_temp", "passenger_temp"}}};
    CommandSpec navigate;
    navigate.name = "navigate";
    const std::vector<CommandSpec> commands{navigate};

    auto state = readAction(object(R"({"command":"navigate","args":{"lat":52.123456789,"lon":13.000001,"order":2}})"),
                            commands, ctx);
    EXPECT_EQ(shownArgs(*state.selected, args), (std::vector<std::string>{"on"}));
    EXPECT_EQ(
        JSONValue::object(writeAction(state, args, ctx)).toJson().dump(),
        parseJson(R"({"args":{"lat":52.123456789,"lon":13.000001,"on":false,"order":2},"command":"navigate"})").dump());

    // A temperature typed in Fahrenheit is stored in Celsius to the half degree.
    auto temps = readAction(object(R"({"command":"set_temps","args":{"driver_temp":21.5}})"), commands, ctx);
    EXPECT_EQ(temps.args["driver_temp"].text, "70.7");
    temps.args["driver_temp"].text = "72";
    temps.args["passenger_temp"] = EditText::typed("72.5");
    temps.args["note"] = EditText::typed("True");  // only the lower-case words are flags
    temps.args["gone"] = EditText::typed("");
    EXPECT_EQ(
        JSONValue::object(writeAction(temps, args, ctx)).toJson().dump(),
        parseJson(R"({"args":{"driver_temp":22,"note":"True","passenger_temp":22.5},"command":"set_temps"})").dump());

    // Another command drops what was typed; the same one keeps it.
    CommandSpec wait;
    wait.name = "wait";
    selectCommand(temps, *temps.selected);
    EXPECT_FALSE(temps.args.empty());
    selectCommand(temps, wait);
    EXPECT_TRUE(temps.args.empty());
    EXPECT_EQ(shownArgs(wait, {}), (std::vector<std::string>{"seconds"}));
    EXPECT_TRUE(shownArgs(wait, {{"wait", {}}}).empty());
}

// The whole record as the server sent it, keys this client does not know
// included, comes back unchanged when the editor saves without an edit; a
// record without a cooldown or match mode gains the ones the editor showed.
TEST(RuleFormTest, AnUneditedAutomationGoesBackAsItCame) {
    const auto ctx = context("F", ',');
    for (const char* sent : {
             R"({"id":21,"vin":"5YJ3E7EB2NF000001","name":"Warm","enabled":true,
                 "trigger":{"type":"field","field":"InsideTemp","op":"<","value":18.25,"forMinutes":5,"hint":"x"},
                 "conditions":[{"kind":"weird","level":{"a":[1,2]}},{"kind":"day","days":[]}],
                 "actions":[{"command":"set_temps","args":{"driver_temp":21.55,"lat":1}},{"command":"beep","x":null}],
                 "cooldown":7.5,"match_mode":"ANY","last_run":1797288000000,"run_count":42,
                 "owner":{"team":[1,"two"]},"notes":"kept","paused_until":null})",
             R"({"id":5,"vin":"7SAYGDEE9PF000002","name":"Bare","trigger":{"type":"time","at":"7:5"},"v":2})",
         }) {
        // As the page gets it: read from the answer, and through the cache.
        const auto answer = fromJson<AutomationsAnswer>(
            parseJson(encode(decode<AutomationsAnswer>(std::string(R"({"automations":[)") + sent + "]}"))));
        ASSERT_EQ(answer.response.automations->size(), 1u);
        const auto& original = answer.response.automations->front();
        const auto kept = answer.otherKeys.contains(*original.id) ? answer.otherKeys.at(*original.id) : RuleObject{};
        const auto opened = readEditorState(original, "", ctx);
        const auto saved = builtRecord(original, opened, opened, "", ctx);
        // Key order means nothing to the server: compare as unordered objects.
        const auto unordered = [](const Json& value) { return nlohmann::json::parse(value.dump()); };
        auto expected = unordered(parseJson(sent));
        if (!expected.contains("cooldown")) expected["cooldown"] = 15;
        if (!expected.contains("match_mode")) expected["match_mode"] = "all";
        EXPECT_EQ(unordered(automationBody(saved, kept)), expected) << automationBody(saved, kept).dump();
    }
    // A value moved and moved back is no edit either.
    const auto bare = fromJson<Automation>(parseJson(R"({"name":"Bare","actions":[{"command":"wake"}]})"));
    const auto opened = readEditorState(bare, "", ctx);
    auto state = opened;
    state.cooldown += 5;
    state.matchMode = "any";
    EXPECT_EQ(builtRecord(bare, state, opened, "", ctx).cooldown, 20);
    EXPECT_EQ(builtRecord(bare, state, opened, "", ctx).match_mode, "any");
    // Untouched, the cooldown and the match mode the editor showed are sent all the same.
    EXPECT_EQ(builtRecord(bare, opened, opened, "", ctx).cooldown, 15);
    EXPECT_EQ(builtRecord(bare, opened, opened, "", ctx).match_mode, "all");
}

TEST(RuleFormTest, AnEditedTriggerIsWrittenAfresh) {
    const auto ctx = context();
    const auto original =
        fromJson<Automation>(parseJson(R"({"name":"A","trigger":{"type":"interval","everyMinutes":30,"hint":1}})"));
    const auto opened = readEditorState(original, "VIN", ctx);
    auto edited = opened;
    edited.trigger.everyMinutes = 35;
    const auto saved = builtRecord(original, edited, opened, "VIN", ctx);
    EXPECT_EQ(JSONValue::object(*saved.trigger).toJson().dump(),
              parseJson(R"({"everyMinutes":35,"type":"interval"})").dump());
    EXPECT_EQ(saved.vin, "VIN");
    edited.name.clear();
    EXPECT_EQ(builtRecord(original, edited, opened, "", ctx).name, "Automation");
}

}  // namespace rule_format_test
}  // namespace qv::app::pages

namespace qv::app::pages {
namespace rule_limits_test {

RuleContext context(const char* temperature, const char* pressure = "bar", char decimalMark = '.') {
    RuleContext made;
    ServerSettings settings;
    settings.units_temp = temperature;
    settings.units_pressure = pressure;
    settings.units_distance = "km";
    made.settings = settings;
    made.style.decimalMark = decimalMark;
    return made;
}

TEST(RuleLimitsTest, AComparedValueMustBeOneItsFieldCanTake) {
    struct Case {
        const char* field;
        const char* typed;
        const char* temperature;
        std::string problem;
    };
    const std::string cabinC = "Enter a number from -50 to 100 \u00b0C.";
    const std::string cabinF = "Enter a number from -58 to 212 \u00b0F.";
    const std::string percent = "Enter a number from 0 to 100 %.";
    for (const auto& c : std::vector<Case>{
             {"InsideTemp", "23", "C", ""},
             {"InsideTemp", "500", "C", cabinC},
             {"InsideTemp", "abc", "C", cabinC},
             {"InsideTemp", "", "C", cabinC},
             {"InsideTemp", "23 ", "C", cabinC},  // blanks are not a number: it would be sent as text
             {"InsideTemp", "-50", "C", ""},
             {"InsideTemp", "212", "F", ""},  // 100 °C in the member's unit
             {"InsideTemp", "213", "F", cabinF},
             {"InsideTemp", "500", "F", cabinF},  // 260 °C
             {"DiStatorTempR", "150", "C", ""},   // drive units run hotter than the cabin
             {"HvacLeftTemperatureRequest", "30", "C", "Enter a number from 15 to 28 \u00b0C."},
             {"BatteryLevel", "-5", "C", percent},
             {"BatteryLevel", "99999", "C", percent},
             {"BatteryLevel", "80", "C", ""},
             {"TpmsPressureFl", "1000", "C", "Enter a number from 0 to 10 bar."},
             {"Odometer", "-1", "C", "Enter a number of at least 0 km."},
             {"Odometer", "1e6", "C", ""},
             {"ShiftState", "D", "C", ""},  // no unit: its values may be text
             {"PackVoltage", "abc", "C", "Enter a number."},
         }) {
        EXPECT_EQ(comparisonProblem(c.field, ">", EditText::typed(c.typed), context(c.temperature)), c.problem)
            << c.field << " " << c.typed;
    }
    // A switch compares no value, and a value as it came from the server is
    // left to the server.
    EXPECT_EQ(comparisonProblem("InsideTemp", "true", EditText::typed("500"), context("C")), "");
    EXPECT_EQ(comparisonProblem("InsideTemp", ">", EditText::loaded("", JSONValue::boolean(true)), context("C")), "");
    // The member's decimal mark reads; a point too.
    EXPECT_EQ(comparisonProblem("InsideTemp", ">", EditText::typed("21,5"), context("C", "bar", ',')), "");
    EXPECT_EQ(comparisonProblem("InsideTemp", ">", EditText::typed("21.5"), context("C", "bar", ',')), "");
}

TEST(RuleLimitsTest, AnArgumentMustBeOneTheCarTakes) {
    struct Case {
        const char* argument;
        const char* typed;
        const char* temperature;
        std::string problem;
    };
    const std::string cabinC = "Enter a number from 15 to 28 \u00b0C.";
    const std::string cabinF = "Enter a number from 59 to 82,4 \u00b0F.";
    for (const auto& c : std::vector<Case>{
             {"driver_temp", "21.5", "C", ""},
             {"driver_temp", "500", "C", cabinC},
             {"driver_temp", "abc", "C", cabinC},
             {"driver_temp", "", "C", cabinC},
             {"passenger_temp", "14.9", "C", ""},  // goes to the car as 15
             {"passenger_temp", "14.7", "C", cabinC},
             {"driver_temp", "72", "F", ""},
             {"driver_temp", "82,4", "F", ""},
             {"driver_temp", "90", "F", cabinF},
             {"percent", "80", "C", ""},
             {"percent", "101", "C", "Enter a whole number from 50 to 100."},
             {"percent", "80.5", "C", "Enter a whole number from 50 to 100."},
             {"charging_amps", "0", "C", "Enter a whole number from 1 to 48."},
             {"seconds", "-1", "C", "Enter a number of at least 0."},
             {"seconds", "30", "C", ""},
             {"message", "anything at all", "C", ""},  // text arguments take any text
         }) {
        EXPECT_EQ(argumentProblem(c.argument, c.typed, context(c.temperature, "bar", ',')), c.problem)
            << c.argument << " " << c.typed;
    }
}

TEST(RuleLimitsTest, APlaceLiesOnTheGlobe) {
    EXPECT_EQ(latitudeProblem("95"), "Latitude runs from -90 to 90.");
    EXPECT_EQ(latitudeProblem("-90"), "");
    EXPECT_EQ(latitudeProblem("52,5"), "Enter decimal degrees with a point, like 52.520008.");
    EXPECT_EQ(latitudeProblem(""), "");  // the section's own hint says what to enter
    EXPECT_EQ(longitudeProblem("200"), "Longitude runs from -180 to 180.");
    EXPECT_EQ(longitudeProblem("nan"), "Enter decimal degrees with a point, like 13.404954.");
    EXPECT_EQ(longitudeProblem("13.4"), "");
}

}  // namespace rule_limits_test
}  // namespace qv::app::pages
