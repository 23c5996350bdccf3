// The motion gate follows its widget's visibility, and tells nothing to an
// owner whose destructor has begun (a window hides its children while it is
// destroyed, after the owner's own part is gone).

#include <gtest/gtest.h>

#include <memory>

#include "app/design/Environment.h"

namespace qv::design {
namespace {

bool ownerDestroyed = false;
int callsAfterDestruction = 0;

// Watches itself, or a child of its own, and follows the gate with a member.
class GatedOwner : public QWidget {
public:
    explicit GatedOwner(bool watchChild) {
        auto* watched = watchChild ? new QWidget(this) : static_cast<QWidget*>(this);
        gate = new MotionGate(watched, this);
        QObject::connect(gate, &MotionGate::liveChanged, this, &GatedOwner::follow);
    }
    ~GatedOwner() override { ownerDestroyed = true; }

    void follow(bool live) {
        if (ownerDestroyed) ++callsAfterDestruction;
        seen.push_back(live);
    }

    MotionGate* gate = nullptr;
    std::vector<bool> seen;
};

class MotionGateTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Environment::setSceneActiveForTesting(true);
        ownerDestroyed = false;
        callsAfterDestruction = 0;
    }
    void TearDown() override { Environment::setSceneActiveForTesting(std::nullopt); }
};

TEST_P(MotionGateTest, FollowsShowAndHide) {
    GatedOwner owner(GetParam());
    owner.show();
    owner.hide();
    EXPECT_EQ(owner.seen, (std::vector<bool>{true, false}));
}

TEST_P(MotionGateTest, SaysNothingToAnOwnerBeingDestroyed) {
    auto owner = std::make_unique<GatedOwner>(GetParam());
    owner->show();
    ASSERT_TRUE(owner->gate->live());
    owner.reset();
    EXPECT_EQ(callsAfterDestruction, 0);
}

INSTANTIATE_TEST_SUITE_P(WatchingItselfOrAChild, MotionGateTest, ::testing::Bool());

}  // namespace
}  // namespace qv::design
