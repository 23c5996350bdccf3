// While the window starts, Qt takes the window's thread for one of the global
// pool's, so that it fills in place; any other thread, and the window's
// thread once the first frame is out, is told as the pool knows it.

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <atomic>

#include "app/design/AfterFirstFrame.h"
#include "app/support/FirstFrame.h"

namespace qv::design {
namespace {

bool poolHoldsTheThreadItRunsOn() {
    std::atomic<int> answer{-1};
    QThreadPool::globalInstance()->start(
        [&answer] { answer = QThreadPool::globalInstance()->contains(QThread::currentThread()) ? 1 : 0; });
    QThreadPool::globalInstance()->waitForDone();
    return answer == 1;
}

TEST(FillsInPlaceTest, TheWindowsThreadCountsAsThePoolsUntilTheFirstFrame) {
    QThreadPool* pool = QThreadPool::globalInstance();
    QThread* window = QThread::currentThread();
    QThread other;
    markStartingUp();
    ASSERT_TRUE(startingUp());
    EXPECT_TRUE(pool->contains(window));
    EXPECT_FALSE(pool->contains(&other));
    EXPECT_TRUE(poolHoldsTheThreadItRunsOn());

    ASSERT_TRUE(qv::test::showFirstFrame());
    EXPECT_FALSE(startingUp());
    EXPECT_FALSE(pool->contains(window));
    EXPECT_TRUE(poolHoldsTheThreadItRunsOn());
}

}  // namespace
}  // namespace qv::design
