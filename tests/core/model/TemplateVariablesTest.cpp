#include <gtest/gtest.h>

#include "core/model/TemplateVariables.h"

namespace qv {
namespace {

TEST(TemplateVariablesTest, PlaceholdersAreFoundOnlyWhereTheyAreWellFormed) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Battery at {battery}% in {car}", {"battery", "car"}},
        {"{Battery}", {"Battery"}},  // looked up lower-cased later
        {"{_x1}", {"_x1"}},
        {"{1st} and { battery } stay as written", {}},
        {"{} {a-b} {battery", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> names;
        for (const auto& found : findTemplatePlaceholders(c.text)) names.push_back(found.name);
        EXPECT_EQ(names, c.names);
    }
    const auto spans = findTemplatePlaceholders("At {soc}.");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].offset, 3u);
    EXPECT_EQ(spans[0].length, 5u);
}

TEST(TemplateVariablesTest, NamesMapToTheirFields) {
    EXPECT_EQ(templateVariableFields().size(), 29u);
    EXPECT_EQ(templateFieldFor("battery"), "BatteryLevel");
    EXPECT_EQ(templateFieldFor("soc"), templateFieldFor("battery"));
    EXPECT_EQ(templateFieldFor("Battery"), "BatteryLevel");
    EXPECT_EQ(templateFieldFor("idledrain"), "IdleDrainW");
    EXPECT_EQ(templateFieldFor("plugged"), "ChargePortLatch");
    EXPECT_FALSE(templateFieldFor("nothing"));
}

}  // namespace
}  // namespace qv
