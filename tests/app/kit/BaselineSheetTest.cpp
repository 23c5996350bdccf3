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
    for (const auto& c : cases) EXPECT_EQ(describe(readTypedNumber(c.text, c.separator)), c.reading) << c.text;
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
    EXPECT_NE(badCapacity.capacityError.find("Not a number"), std::string::npos);
    EXPECT_EQ(badCapacity.rangeError, "");
    auto badRange = readBaselineInput("75", "310 mi", "mi");
    EXPECT_FALSE(badRange.values);
    EXPECT_EQ(badRange.capacityError, "");
    EXPECT_NE(badRange.rangeError.find("Not a number"), std::string::npos);
    auto both = readBaselineInput("x", "y", "mi");
    EXPECT_FALSE(both.capacityError.empty());
    EXPECT_FALSE(both.rangeError.empty());
    EXPECT_NE(both.error.find("Capacity: "), std::string::npos);
    EXPECT_NE(both.error.find("Range: "), std::string::npos);
}

// Figures no car has are typos: refused with the bounds, never sent.
TEST(BaselineSheet, InputRefusesFiguresOutsideTheBounds) {
    testing::EnglishNumbers english;
    struct Case {
        const char* capacity;
        const char* range;
        const char* unit;
        const char* capacityError;  // "" when the box is fine
        const char* rangeError;
    };
    const Case cases[] = {
        {"-5", "", "mi", "Enter 1 to 250 kWh, or leave the box empty.", ""},
        {"0", "", "mi", "Enter 1 to 250 kWh, or leave the box empty.", ""},
        {"250.1", "", "mi", "Enter 1 to 250 kWh, or leave the box empty.", ""},
        {"1", "1000", "mi", "", ""},  // both bounds are allowed
        {"250", "1", "km", "", ""},
        {"", "1001", "mi", "", "Enter 1 to 1,000 mi, or leave the box empty."},
        {"", "1700", "km", "", "Enter 1 to 1,600 km, or leave the box empty."},
        {"", "-310", "km", "", "Enter 1 to 1,600 km, or leave the box empty."},
        {"1e9", "99999", "mi", "Enter 1 to 250 kWh, or leave the box empty.",
         "Enter 1 to 1,000 mi, or leave the box empty."},
    };
    for (const auto& c : cases) {
        const auto input = readBaselineInput(c.capacity, c.range, c.unit);
        EXPECT_EQ(input.capacityError, c.capacityError) << c.capacity << " / " << c.range;
        EXPECT_EQ(input.rangeError, c.rangeError) << c.capacity << " / " << c.range;
        EXPECT_EQ(input.values.has_value(), input.capacityError.empty() && input.rangeError.empty()) << c.capacity;
    }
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
