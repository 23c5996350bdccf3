#include <gtest/gtest.h>

#include <cmath>

#include "KitSignals.h"
#include "app/kit/BaselineSheetModel.h"

namespace qv::design {
namespace {

std::string describe(const BoxReading& reading) {
    if (std::holds_alternative<BoxEmpty>(reading)) return "empty";
    if (std::holds_alternative<BoxUnreadable>(reading)) return "unreadable";
    return std::to_string(std::get<double>(reading));
}

TEST(BaselineSheet, ReadsPlainNumbersInTheMembersSeparator) {
    struct Case {
        const char* text;
        char separator;
        std::string reading;
    } cases[] = {
        {"", '.', "empty"},
        {"  ", '.', "empty"},
        {"75.5", '.', std::to_string(75.5)},
        {" 75", '.', std::to_string(75.0)},  // stray spaces are forgiven, not refused
        {"-3", '.', std::to_string(-3.0)},
        {"+2e2", '.', std::to_string(200.0)},
        {"75,5", ',', std::to_string(75.5)},
        {"75.5", ',', std::to_string(75.5)},
        {"75,5", '.', "unreadable"},
        {"1.000,5", ',', "unreadable"},  // grouping is not read
        {"75 kWh", '.', "unreadable"},
        {"abc", '.', "unreadable"},
        {"inf", '.', "unreadable"},
        {"nan", '.', "unreadable"},
        {"1e999", '.', "unreadable"},
        {"+-5", '.', "unreadable"},
        {"-", '.', "unreadable"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(readBaselineBox(c.text, c.separator)), c.reading) << c.text;
}

TEST(BaselineSheet, InputConvertsKilometresAndRefusesText) {
    auto empty = readBaselineInput("", "", "mi");
    ASSERT_TRUE(empty.values);
    EXPECT_EQ(*empty.values, (BaselineValues{}));

    auto km = readBaselineInput("75.5", "500", "km");
    ASSERT_TRUE(km.values);
    EXPECT_EQ(km.values->capacityKwh, 75.5);
    EXPECT_NEAR(*km.values->rangeMiles, 310.686, 1e-3);
    EXPECT_EQ(readBaselineInput("", "310", "mi").values->rangeMiles, 310);

    auto badCapacity = readBaselineInput("75,5", "310", "mi");
    EXPECT_FALSE(badCapacity.values);
    EXPECT_NE(badCapacity.error.find("capacity"), std::string::npos);
    auto badRange = readBaselineInput("75", "310 mi", "mi");
    EXPECT_FALSE(badRange.values);
    EXPECT_NE(badRange.error.find("range"), std::string::npos);
    EXPECT_FALSE(readBaselineInput("x", "y", "mi").error.empty());
}

TEST(BaselineSheet, Texts) {
    testing::EnglishNumbers english;
    EXPECT_EQ(capacityPlaceholder(std::nullopt), "Capacity in kWh (empty = table)");
    EXPECT_EQ(capacityPlaceholder(0.0), "Capacity in kWh (empty = table)");
    EXPECT_EQ(capacityPlaceholder(75.0), "Capacity in kWh \u2014 75 from table");
    EXPECT_EQ(capacityPlaceholder(74.96), "Capacity in kWh \u2014 75 from table");
    EXPECT_EQ(rangePlaceholder("km"), "Range in km (empty = table)");
    EXPECT_NE(baselineFooter("Zippy", "VIN1").find("table for Zippy \u2014"), std::string::npos);
    EXPECT_NE(baselineFooter("", "VIN1").find("table for VIN1 \u2014"), std::string::npos);
    EXPECT_NE(baselineFooter(std::nullopt, std::nullopt).find("table for this car \u2014"), std::string::npos);
}

}  // namespace
}  // namespace qv::design
