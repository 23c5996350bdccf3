#include <gtest/gtest.h>

#include <limits>

#include "app/design/ChargeSpanModel.h"
#include "core/text/FormatContext.h"

namespace qv::design {
namespace {

class ChargeSpan : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", {}}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

TEST_F(ChargeSpan, Geometry) {
    const auto rise = chargespan::geometry(20, 80, 200);
    EXPECT_DOUBLE_EQ(rise.keptWidth, 40);
    EXPECT_DOUBLE_EQ(rise.spanX, 40);
    EXPECT_DOUBLE_EQ(rise.spanWidth, 120);
    EXPECT_DOUBLE_EQ(rise.tickX, 39.25);
    EXPECT_TRUE(rise.tickVisible);
    EXPECT_TRUE(rise.rise);

    const auto fall = chargespan::geometry(80, 20, 200);  // same geometry, a fall
    EXPECT_DOUBLE_EQ(fall.spanX, 40);
    EXPECT_DOUBLE_EQ(fall.spanWidth, 120);
    EXPECT_FALSE(fall.rise);

    const auto flat = chargespan::geometry(50, 50, 200);
    EXPECT_DOUBLE_EQ(flat.spanWidth, 3);  // never thinner than 3 points
    EXPECT_TRUE(flat.rise);

    const auto fromEmpty = chargespan::geometry(0, 60, 200);
    EXPECT_FALSE(fromEmpty.tickVisible);  // x0 ≤ 2
    const auto clamped = chargespan::geometry(-10, 130, 200);
    EXPECT_DOUBLE_EQ(clamped.spanX, 0);
    EXPECT_DOUBLE_EQ(clamped.spanWidth, 200);
    const auto nan = chargespan::geometry(std::numeric_limits<double>::quiet_NaN(), 50, 200);
    EXPECT_DOUBLE_EQ(nan.spanX, 0);
}

TEST_F(ChargeSpan, Texts) {
    const auto up = chargespan::texts(20, 80.5);
    EXPECT_EQ(up.from, "20%");
    EXPECT_EQ(up.to, "80.5%");
    EXPECT_EQ(up.change, "+60.5%");
    EXPECT_TRUE(up.rise);
    EXPECT_EQ(up.accessibleLabel, "Battery 20 to 80.5 percent");

    const auto down = chargespan::texts(80, 30);
    EXPECT_EQ(down.change, "\u221250%");  // a minus sign, not a hyphen
    EXPECT_FALSE(down.rise);
    EXPECT_EQ(chargespan::texts(50, 50).change, "+0%");
}

}  // namespace
}  // namespace qv::design
