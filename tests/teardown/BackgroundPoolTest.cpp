// The design's background pool at an application's end: a job still running
// then is waited for, so that no worker meets Qt's statics while the process
// exits.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/design/BackgroundPool.h"

namespace {

char poolProgram[] = "background-pool-tests";
char* poolArguments[] = {poolProgram, nullptr};
int poolArgumentCount = 1;

TEST(BackgroundPool, AJobStillRunningWhenTheApplicationGoesIsWaitedFor) {
    using namespace std::chrono_literals;
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
    {
        QCoreApplication app(poolArgumentCount, poolArguments);
        qv::design::backgroundPool().start([&] {
            started = true;
            // Longer than an application takes to go.
            std::this_thread::sleep_for(300ms);
            finished = true;
        });
        while (!started) std::this_thread::yield();
    }
    EXPECT_TRUE(finished) << "the application went while the job still ran";
}

}  // namespace
