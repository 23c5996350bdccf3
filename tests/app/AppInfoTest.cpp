#include "app/AppInfo.h"

#include <gtest/gtest.h>

TEST(AppInfo, ApplicationIdIsTheDesktopName) { EXPECT_STREQ(qv::app::kApplicationId, "com.quorvel.app"); }
