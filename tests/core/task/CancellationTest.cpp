#include <gtest/gtest.h>

#include <thread>

#include "core/task/Cancellation.h"

namespace qv {
namespace {

TEST(Cancellation, ScopesNestAndStayOnTheirThread) {
    EXPECT_FALSE(isCancelled());
    EXPECT_FALSE(currentStopToken().stop_possible());

    std::stop_source outer;
    std::stop_source inner;
    {
        CancellationScope outerScope(outer.get_token());
        {
            CancellationScope innerScope(inner.get_token());
            outer.request_stop();
            EXPECT_FALSE(isCancelled());  // the inner task's token rules here
            bool otherThreadCancelled = true;
            std::thread([&] { otherThreadCancelled = isCancelled(); }).join();
            EXPECT_FALSE(otherThreadCancelled);
        }
        EXPECT_TRUE(isCancelled());
        EXPECT_THROW(throwIfCancelled(), Cancelled);
    }
    EXPECT_FALSE(isCancelled());
    EXPECT_NO_THROW(throwIfCancelled());
}

}  // namespace
}  // namespace qv
