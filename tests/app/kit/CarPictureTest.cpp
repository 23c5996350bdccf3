#include <gtest/gtest.h>

#include "app/kit/CarPictureModel.h"

namespace qv::design {
namespace {

TEST(CarPicture, HoverFlashesOncePerEntry) {
    HoverArm arm;
    std::vector<bool> flashes;
    for (bool inside : {true, true, false, true, false, false, true}) flashes.push_back(arm.overCar(inside));
    EXPECT_EQ(flashes, (std::vector<bool>{true, false, false, true, false, false, true}));
}

TEST(CarPicture, BeamStartsLeftOfTheBox) {
    auto beam = headlightBeamRegion(500, 300);
    EXPECT_DOUBLE_EQ(beam.x, -120);
    EXPECT_DOUBLE_EQ(beam.y, 129);
    EXPECT_DOUBLE_EQ(beam.width, 300);
    EXPECT_DOUBLE_EQ(beam.height, 144);
    EXPECT_DOUBLE_EQ(headlightBlurRadius(50), 2.5);
}

}  // namespace
}  // namespace qv::design
