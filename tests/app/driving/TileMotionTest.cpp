// A reading tile's figure change: where the roll and the glow are at each
// moment, which way the digits go, and that nothing moves under test.

#include <gtest/gtest.h>

#include <optional>

#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/driving/HudParts.h"
#include "app/driving/TileMotion.h"

namespace qv::app::pages {
namespace {

using design::motion::RollDirection;

TEST(TileMotionTest, RollAndGlowFollowTheClock) {
    struct Case {
        double seconds;
        double roll;
        double flashLow, flashHigh;
    } cases[] = {
        {-0.05, 1, 0, 0},                                  // before the change: at rest
        {0, 0, 1, 1},          {0.09, 0.875, 0.05, 0.95},  // half-way through the ease-out roll
        {0.18, 1, 0.01, 0.9},                              // rolled in, still glowing
        {0.5, 1, 0.0001, 0.5}, {0.7, 1, 0, 0},
        {3, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const TileMotion motion = tileMotionAt(c.seconds);
        EXPECT_NEAR(motion.roll, c.roll, 1e-9) << c.seconds;
        EXPECT_GE(motion.flash, c.flashLow) << c.seconds;
        EXPECT_LE(motion.flash, c.flashHigh) << c.seconds;
    }
}

TEST(TileMotionTest, TheGlowOnlyFadesAndTheMotionEndsAtRest) {
    double before = 1.0;
    for (double t = 0; t < 0.7; t += 0.01) {
        const double flash = tileMotionAt(t).flash;
        EXPECT_LE(flash, before + 1e-12) << t;
        before = flash;
        EXPECT_FALSE(tileMotionDone(t)) << t;
    }
    EXPECT_TRUE(tileMotionDone(0.7));
    EXPECT_EQ(tileMotionAt(0.7), TileMotion{});
}

TEST(TileMotionTest, FiguresGiveTheirLeadingNumberAndRollDirection) {
    struct Case {
        const char* from;
        const char* to;
        std::optional<double> toNumber;
        RollDirection direction;
    } cases[] = {
        {"31", "45", 45, RollDirection::Up},
        {"45", "31", 31, RollDirection::Down},
        {"12.5 kWh", "12.4 kWh", 12.4, RollDirection::Down},
        {"60%", "64%", 64, RollDirection::Up},
        {"\u22123 kW", "\u22125 kW", -5, RollDirection::Down},
        {"-3 kW", "2 kW", 2, RollDirection::Up},
        // Without a number on one side the digits roll up.
        {"\u2014", "31 km", 31, RollDirection::Up},
        {"198 km", "\u2014", std::nullopt, RollDirection::Up},
        {"40", "", std::nullopt, RollDirection::Up},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leadingNumber(c.to), c.toNumber) << c.to;
        EXPECT_EQ(tileRollDirection(c.from, c.to), c.direction) << c.from << " → " << c.to;
    }
}

// A live window in a test run still shows every changed figure at rest, so
// pictures and checks never catch a tile mid-roll.
TEST(TileMotionTest, TilesStayStillUnderTest) {
    design::Environment::setSceneActiveForTesting(true);
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    {
        ReadingGrid grid;
        grid.resize(480, 200);
        grid.show();
        grid.setCells({{"soc", "64%", "battery"}, {"range", "198 km", "range"}});
        grid.setCells({{"soc", "63%", "battery"}, {"range", "198 km", "range"}});
        EXPECT_FALSE(grid.moving("soc"));
        EXPECT_EQ(grid.cells().front().value, "63%");
    }
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
    design::Environment::setSceneActiveForTesting(std::nullopt);
}

}  // namespace
}  // namespace qv::app::pages
