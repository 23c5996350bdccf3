// The command catalogue: the strict reading of the server's list, the join
// with the page's sections, and the conversions of argument texts.

#include <gtest/gtest.h>

#include "app/controls/CommandCatalogue.h"
#include "core/model/OnDemandReader.h"
#include "support/DecimalCommaLocale.h"

namespace qv::app::pages {
namespace command_catalogue_test {

CommandSpec spec(std::string name, std::optional<std::string> label = std::nullopt) {
    CommandSpec out;
    out.name = std::move(name);
    out.label = std::move(label);
    return out;
}

std::vector<std::string> names(const std::vector<CommandSection>& sections) {
    std::vector<std::string> out;
    for (const auto& section : sections) {
        out.push_back("[" + section.title + "]");
        for (const auto& row : section.rows) out.push_back(row.name);
    }
    return out;
}

TEST(CommandCatalogueTest, ReadsTheServersListStrictly) {
    struct Case {
        const char* name;
        const char* body;
        bool reads;
        std::size_t count;
    };
    const Case cases[] = {
        {"no commands key", R"({})", true, 0},
        {"null commands", R"({"commands": null})", true, 0},
        {"nulls read as absent, extra keys ignored",
         R"({"commands": [{"name": "door_lock", "label": null, "confirm": null, "extra": 3}]})", true, 1},
        {"an entry without a name fails the whole list", R"({"commands": [{"name": "a"}, {"label": "x"}]})", false, 0},
        {"a string where confirm needs a boolean", R"({"commands": [{"name": "a", "confirm": "yes"}]})", false, 0},
        {"a number for the label", R"({"commands": [{"name": "a", "label": 4}]})", false, 0},
        {"a number among the argument names", R"({"commands": [{"name": "a", "args": ["x", 2]}]})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const auto answer = decode<CommandsResponse>(c.body);
            EXPECT_TRUE(c.reads);
            EXPECT_EQ(answer.commands.value_or(std::vector<CommandSpec>{}).size(), c.count);
        } catch (const std::exception&) {
            EXPECT_FALSE(c.reads);
        }
    }
}

TEST(CommandCatalogueTest, JoinsTheServersCommandsWithTheSections) {
    const std::vector<CommandSpec> catalogue{spec("honk_horn"),
                                             spec("flash_lights", "First"),
                                             spec("flash_lights", "Second"),
                                             spec("door_lock"),
                                             spec("set_charge_limit", "Charge limit"),
                                             spec("charge_start"),
                                             spec("charge_port_door_open", "Open the port")};
    struct Case {
        const char* name;
        SectionFilter filter;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"table order, not the server's; unknown names nowhere",
         {},
         {"[Charging]", "set_charge_limit", "charge_port_door_open", "[Find the car]", "flash_lights", "honk_horn"}},
        {"a category keeps its own section",
         {"Find the car", "", {}, {}},
         {"[Find the car]", "flash_lights", "honk_horn"}},
        {"covered commands are left out",
         {"Charging", "", {"set_charge_limit"}, {}},
         {"[Charging]", "charge_port_door_open"}},
        {"a title match shows the whole section",
         {"All controls", "  FIND  ", {}, {}},
         {"[Find the car]", "flash_lights", "honk_horn"}},
        {"a label match, folded and lower-cased",
         {"All controls", "Ópen", {}, {}},
         {"[Charging]", "charge_port_door_open"}},
        {"a name match", {"All controls", "door_open", {}, {}}, {"[Charging]", "charge_port_door_open"}},
        {"unavailable commands never show",
         {"All controls", "", {}, {"honk_horn", "flash_lights"}},
         {"[Charging]", "set_charge_limit", "charge_port_door_open"}},
        {"nothing matches", {"All controls", "zzz", {}, {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(commandSections(catalogue, c.filter)), c.expected);
    }
    // Of two entries with one name the first one counts.
    EXPECT_EQ(commandSections(catalogue)[1].rows[0].label, std::optional<std::string>("First"));
}

TEST(CommandCatalogueTest, TypedTextsBecomeNumbersOnlyWhenPlainDecimals) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"42", 42},           {"-3.5", -3.5},        {"007", 7},           {"3.", std::nullopt}, {".5", std::nullopt},
        {"+2", std::nullopt}, {"1e3", std::nullopt}, {" 7", std::nullopt}, {"", std::nullopt},   {"80%", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JSONValue value = jsonValueFromText(c.text);
        if (c.number) {
            ASSERT_NE(value.asNumber(), nullptr);
            EXPECT_EQ(*value.asNumber(), *c.number);
        } else {
            ASSERT_NE(value.asString(), nullptr);
            EXPECT_EQ(*value.asString(), c.text);
        }
    }
}

// A link's "4.5" must reach the car as 4.5 in a locale that writes "4,5".
TEST(CommandCatalogueTest, TypedTextsReadTheSameInADecimalCommaLocale) {
    const qv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale installed";
    for (const auto& [text, number] : {std::pair{"4.5", 4.5}, std::pair{"-0.5", -0.5}, std::pair{"12", 12.0}}) {
        const JSONValue value = jsonValueFromText(text);
        ASSERT_NE(value.asNumber(), nullptr) << text;
        EXPECT_EQ(*value.asNumber(), number) << text;
    }
    const JSONValue comma45 = jsonValueFromText("4,5");
    ASSERT_NE(comma45.asString(), nullptr) << "a comma stays text, as in any locale";
}

TEST(CommandCatalogueTest, HiddenArgumentsComeFromTheCarOrAreRefused) {
    const Latest located =
        fromJson<Latest>(Json::parse(R"({"data": {"Location": {"v": {"latitude": 52.5, "longitude": 13.4}}}})"));
    const Latest textLocation = fromJson<Latest>(Json::parse(R"({"data": {"Location": {"v": "52.5,13.4"}}})"));
    EXPECT_EQ(hiddenArgumentValue("lat", &located), JSONValue::number(52.5));
    EXPECT_EQ(hiddenArgumentValue("lon", &located), JSONValue::number(13.4));
    EXPECT_EQ(hiddenArgumentValue("order", nullptr), JSONValue::number(1));
    EXPECT_EQ(hiddenArgumentValue("anything", nullptr), JSONValue());
    // Never 0, 0: a place in the ocean is not the car's.
    EXPECT_EQ(hiddenArgumentValue("lat", nullptr), std::nullopt);
    EXPECT_EQ(hiddenArgumentValue("lon", &textLocation), std::nullopt);
}

TEST(CommandCatalogueTest, NamesSymbolsAndConfirmations) {
    EXPECT_EQ(spacedWords("ChargeLimitSoc"), "Charge limit soc");
    EXPECT_EQ(spacedWords("ABC"), "A b c");
    EXPECT_EQ(spacedWords("plain"), "plain");
    EXPECT_EQ(spacedWords(""), "");
    EXPECT_EQ(commandSymbol("door_lock"), "lock.fill");
    EXPECT_EQ(commandSymbol("charge_start"), "bolt.fill");
    EXPECT_EQ(commandSymbol("teleport"), "circle.dashed");
    EXPECT_EQ(argumentMetaOrText("seat_heat_level").label, "Seat Heat Level");
    EXPECT_EQ(categoryTitles().size(), 9u);
}

// A recent command reads as the member's words, never the server's key.
TEST(CommandCatalogueTest, RecentCommandsAreTitledInWords) {
    std::vector<CommandSpec> catalogue(2);
    catalogue[0].name = "door_lock";
    catalogue[0].label = "Lock";
    catalogue[1].name = "honk_horn";  // listed without a label
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"door_lock", "Lock"},
        {"honk_horn", "Honk horn"},
        {"charge_port_door_open", "Charge port door open"},  // not in the catalogue
        {"Unlocked from the web", "Unlocked from the web"},  // already words
        {std::nullopt, "Command"},
    };
    for (const auto& [name, title] : cases) EXPECT_EQ(recentCommandTitle(name, catalogue), title) << title;
}

}  // namespace command_catalogue_test
}  // namespace qv::app::pages
