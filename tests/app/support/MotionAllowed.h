#pragma once
// A case of motion: animations allowed and the scene active for its length,
// in a private home, and the process-wide switches put back afterwards.

#include <gtest/gtest.h>

#include <optional>

#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "support/TestHome.h"

namespace qv::test {

class MotionAllowedTest : public ::testing::Test {
protected:
    void SetUp() override {
        design::Environment::setSceneActiveForTesting(true);
        design::SystemPrefs::instance().setReduceMotionForTesting(false);
    }
    void TearDown() override {
        design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
        design::Environment::setSceneActiveForTesting(std::nullopt);
    }

    TestHome home;
};

}  // namespace qv::test
