// The rule list's logic: groups, on and off, thresholds in the member's units
// both ways and within their range, suggestions and "All"/"None".

#include <gtest/gtest.h>

#include "app/alerts/RuleEditing.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {
namespace {

const MemberUnits kMiles{"mi", "psi"};
const MemberUnits kKilometres{"km", "bar"};

RuleDef def(std::string key, std::optional<std::string> group = std::nullopt, std::optional<std::string> type = {},
            std::optional<std::string> unit = {}, std::optional<double> suggest = {},
            std::optional<JSONValue> defaultValue = {}) {
    RuleDef made;
    made.key = std::move(key);
    made.group = std::move(group);
    made.type = std::move(type);
    made.unit = std::move(unit);
    made.suggest = suggest;
    made.defaultValue = std::move(defaultValue);
    return made;
}

RuleDef threshold(const char* unit, std::optional<double> suggest = {}, std::optional<JSONValue> fallback = {}) {
    return def("t", std::nullopt, "number", unit ? std::optional<std::string>(unit) : std::nullopt, suggest,
               std::move(fallback));
}

TEST(RuleEditingTest, GroupsKeepTheServersOrder) {
    const auto groups = ruleGroups({def("a", "Charging"), def("b"), def("c", "Charging"), def("d", "Security")});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, "Charging");
    EXPECT_EQ(groups[0].second, (std::vector<RuleDef>{def("a"), def("c")}));
    EXPECT_EQ(groups[1].first, "Other");
    EXPECT_EQ(groups[2].first, "Security");
    EXPECT_TRUE(ruleGroups({}).empty());
}

TEST(RuleEditingTest, OnlyTheRightKindOfValueTurnsARuleOn) {
    const auto sw = def("s");
    const auto number = threshold(nullptr);
    struct Case {
        const char* name;
        const RuleDef& rule;
        std::optional<JSONValue> value;
        bool on;
    };
    const Case cases[] = {
        {"switch true", sw, JSONValue::boolean(true), true},
        {"switch holding a number", sw, JSONValue::number(1), false},
        {"switch missing", sw, std::nullopt, false},
        {"threshold 45", number, JSONValue::number(45), true},
        {"threshold 0", number, JSONValue::number(0), false},
        {"threshold negative", number, JSONValue::number(-5), false},
        {"threshold holding true", number, JSONValue::boolean(true), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RuleValues values;
        if (c.value) values[c.rule.key] = *c.value;
        EXPECT_EQ(isRuleOn(c.rule, values), c.on);
    }
}

TEST(RuleEditingTest, ThresholdsConvertBothWays) {
    struct Case {
        const char* name;
        const char* unit;
        MemberUnits units;
        double stored;
        std::string text;  // what the field shows for `stored`
        std::string label;
        double typed;
        double storedAfterTyping;
    };
    const Case cases[] = {
        // Speeds are kept in mph; a member with kilometres sees and types km/h.
        {"mph for km", "mph", kKilometres, 50, "80", "km/h", 100, 62.14},
        {"mph for miles", "mph", kMiles, 50, "50", "mph", 100, 100},
        {"distance", "dist", kKilometres, 30, "30", "km", 12.345, 12.35},
        {"pressure", "press", kMiles, 38.5, "38.5", "psi", 2.005, 2.01},
        {"hour", "hour", kMiles, 7, "7", ":00", 7, 7},
        {"own unit", "%", kMiles, 15, "15", "%", 15, 15},
        {"no unit", nullptr, kMiles, 0.25, "0.2", "", 0.25, 0.25},  // ties to even, like every figure
        {"large", nullptr, kMiles, 1234.4, "1234", "", 1234.4, 1234.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rule = threshold(c.unit);
        EXPECT_EQ(thresholdText(rule, {{"t", JSONValue::number(c.stored)}}, c.units), c.text);
        EXPECT_EQ(unitLabel(rule, c.units), c.label);
        EXPECT_DOUBLE_EQ(storedValue(rule, c.typed, c.units), c.storedAfterTyping);
        // What is shown reads back as the stored figure (within the display's rounding).
        EXPECT_NEAR(storedValue(rule, readThreshold(rule, c.text, c.units).typed, c.units), c.stored, 0.5);
    }
    EXPECT_EQ(thresholdText(threshold(nullptr), {{"t", JSONValue::number(0)}}, kMiles), "");
    EXPECT_EQ(thresholdText(threshold(nullptr), {}, kMiles), "");
}

TEST(RuleEditingTest, TypedTextIsAPlainDecimalWithinTheRulesRange) {
    struct Case {
        RuleDef rule;
        MemberUnits units;
        const char* text;
        double value;
        const char* problem;  // empty: taken
    };
    const char* notANumber = "Not a number. Use a figure above 0 (0 turns it off).";
    const Case cases[] = {
        {threshold(nullptr), kMiles, "45", 45, ""},
        {threshold(nullptr), kMiles, "2.5", 2.5, ""},
        {threshold(nullptr), kMiles, "0.", 0, ""},
        {threshold(nullptr), kMiles, ".5", 0.5, ""},
        {threshold(nullptr), kMiles, "", 0, ""},
        {threshold(nullptr), kMiles, "-5", -5, "Use a figure above 0 (0 turns it off)."},
        {threshold(nullptr), kMiles, "1,5", 0, notANumber},
        {threshold(nullptr), kMiles, " 5", 0, notANumber},
        {threshold(nullptr), kMiles, "5 psi", 0, notANumber},
        {threshold(nullptr), kMiles, "1e3", 0, notANumber},
        {threshold("%"), kMiles, "100", 100, ""},
        {threshold("%"), kMiles, "0", 0, ""},
        {threshold("%"), kMiles, "-5", -5, "Use 1 to 100 % (0 turns it off)."},
        {threshold("%"), kMiles, "99999", 99999, "Use 1 to 100 % (0 turns it off)."},
        {threshold("press"), kKilometres, "2.5", 2.5, ""},
        {threshold("press"), kKilometres, "1000", 1000, "Use 0.5 to 6 bar (0 turns it off)."},
        {threshold("press"), kMiles, "40", 40, ""},
        {threshold("press"), kMiles, "1000", 1000, "Use 7 to 87 psi (0 turns it off)."},
        {threshold("bar"), kMiles, "1000", 1000, "Use 0.5 to 6 bar (0 turns it off)."},
        {threshold("mph"), kKilometres, "320", 320, ""},
        {threshold("mph"), kKilometres, "400", 400, "Use 5 to 320 km/h (0 turns it off)."},
        {threshold("hour"), kMiles, "23", 23, ""},
        {threshold("hour"), kMiles, "7.5", 7.5, "Use an hour from 1 to 23 (0 turns it off)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule.unit.value_or("none")) + " " + c.text);
        const ThresholdEntry entry = readThreshold(c.rule, c.text, c.units);
        EXPECT_EQ(entry.problem, c.problem);
        if (!entry.refused() || entry.typed != 0) {
            EXPECT_DOUBLE_EQ(entry.typed, c.value);
        }
    }
}

// A German member types and reads the decimal comma; a point still reads as
// the shared box reader takes it, and both together are no number.
TEST(RuleEditingTest, ThresholdsTakeTheMembersDecimalSeparator) {
    setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
    struct Case {
        RuleDef rule;
        const char* text;
        double value;
        const char* problem;  // empty: taken
    };
    const Case cases[] = {
        {threshold("press"), "2,5", 2.5, ""},
        {threshold("press"), "2.5", 2.5, ""},
        {threshold(nullptr), ",5", 0.5, ""},
        {threshold(nullptr), "1.000,5", 0, "Not a number. Use a figure above 0 (0 turns it off)."},
        {threshold("press"), "0,4", 0.4, "Use 0,5 to 6 bar (0 turns it off)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ThresholdEntry entry = readThreshold(c.rule, c.text, kKilometres);
        EXPECT_EQ(entry.problem, c.problem);
        EXPECT_DOUBLE_EQ(entry.typed, c.value);
    }
    // Shown as it is typed back.
    EXPECT_EQ(thresholdText(threshold("press"), {{"t", JSONValue::number(2.5)}}, kKilometres), "2,5");
    setDefaultFormatContextForTesting({});
}

TEST(RuleEditingTest, SuggestionsReadAsRoundFiguresInTheMembersUnits) {
    struct Case {
        const char* name;
        RuleDef rule;
        MemberUnits units;
        double suggestion;
    };
    const Case cases[] = {
        {"dist 50 in miles", threshold("dist", 50), kMiles, 30},
        {"dist 200 in miles", threshold("dist", 200), kMiles, 120},
        {"dist 2000 in miles", threshold("dist", 2000), kMiles, 1000},
        {"dist in km unchanged", threshold("dist", 50), kKilometres, 50},
        {"press 2.8 in psi", threshold("press", 2.8), kMiles, 40},
        {"press 2.8 in kPa", threshold("press", 2.8), MemberUnits{"mi", "kPa"}, 280},
        {"press 2.8 in bar", threshold("press", 2.8), kKilometres, 2.8},
        {"press 0.3 in psi", threshold("press", 0.3), kMiles, 4.4},
        // An unconverted suggestion is not rounded.
        {"own unit", threshold("%", 17.25), kMiles, 17.25},
        {"default when no suggestion", threshold("%", std::nullopt, JSONValue::number(15)), kMiles, 15},
        {"20 without either", threshold("%"), kMiles, 20},
        // A suggestion of 0 gives 20, not the default.
        {"suggest 0", threshold("%", 0, JSONValue::number(15)), kMiles, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(suggestedValue(c.rule, c.units), c.suggestion);
    }
}

TEST(RuleEditingTest, AllKeepsThresholdsThatAreOnAndNoneTurnsEverythingOff) {
    const std::vector<RuleDef> group{def("sw"), def("kept", {}, "number", "%", 20), def("off", {}, "number", "%", 25),
                                     def("negative", {}, "number", "%", 30)};
    RuleValues values{{"sw", JSONValue::boolean(false)},
                      {"kept", JSONValue::number(45)},
                      {"off", JSONValue::number(0)},
                      {"negative", JSONValue::number(-5)}};
    setGroupRules(group, true, values, kMiles);
    EXPECT_EQ(values["sw"], JSONValue::boolean(true));
    EXPECT_EQ(values["kept"], JSONValue::number(45));
    EXPECT_EQ(values["off"], JSONValue::number(25));
    EXPECT_EQ(values["negative"], JSONValue::number(30));

    setGroupRules(group, false, values, kMiles);
    for (const auto& key : {"kept", "off", "negative"}) EXPECT_EQ(values[key], JSONValue::number(0)) << key;
    EXPECT_EQ(values["sw"], JSONValue::boolean(false));

    // Switching one threshold on gives its suggestion whatever it held.
    values["kept"] = JSONValue::number(45);
    setThresholdOn(group[1], true, values, kMiles);
    EXPECT_EQ(values["kept"], JSONValue::number(20));
}

}  // namespace
}  // namespace qv::app::pages
