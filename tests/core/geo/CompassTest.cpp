// The one compass name of a heading that every page shows.

#include <gtest/gtest.h>

#include <limits>

#include "core/geo/Compass.h"

namespace qv::geo {
namespace {

TEST(Compass, EightPointsWrapRoundTheCircle) {
    struct Case {
        double heading;
        const char* point;
    };
    const Case cases[] = {
        {22.4, "N"}, {22.5, "NE"}, {337.5, "N"}, {-10, "N"},    {-45, "NW"},
        {360, "N"},  {180, "S"},   {270, "W"},   {112.5, "SE"}, {std::numeric_limits<double>::quiet_NaN(), "N"},
        {1e300, "N"}};
    for (const Case& c : cases) EXPECT_EQ(compassPoint(c.heading), c.point) << c.heading;
}

}  // namespace
}  // namespace qv::geo
