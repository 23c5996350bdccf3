// Jobs handed back to the window's thread around an application's life: each
// test makes its own application, since what is tested is its end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

#include "app/handback/WindowThread.h"

namespace {

using qv::handback::onWindowThread;

char programName[] = "window-thread-tests";
char* arguments[] = {programName, nullptr};
int argumentCount = 1;

// Runs the jobs posted so far until `done` holds.
template <class Done>
void runUntil(const Done& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Set from a clean-up routine of the application that runs after the
// hand-back's own, that is, while the application is being destroyed.
std::shared_ptr<int> tokenAtTeardown;
bool postedAtTeardown = false;

void handBackAtTeardown() {
    const std::weak_ptr<int> watch = tokenAtTeardown;
    onWindowThread([token = tokenAtTeardown] {});
    // A job that was dropped is gone with its captures; a posted one holds them.
    tokenAtTeardown.reset();
    postedAtTeardown = !watch.expired();
}

}  // namespace

TEST(WindowThread, AJobFromAWorkerRunsOnTheWindowThreadInTheOrderHandedBack) {
    QCoreApplication app(argumentCount, arguments);
    std::vector<int> ran;
    std::atomic<bool> elsewhere = false;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            onWindowThread([&, i] {
                if (QThread::currentThread() != app.thread()) elsewhere = true;
                ran.push_back(i);
            });
    });
    worker.join();
    runUntil([&] { return ran.size() == 50; });
    EXPECT_FALSE(elsewhere);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[i], i);
}

// Once the application has begun to go, a worker that finishes drops its job
// rather than posting into the going application; the next one takes jobs again.
TEST(WindowThread, AJobHandedBackWhileTheApplicationGoesIsDroppedAndTheNextOneTakesThem) {
    tokenAtTeardown = std::make_shared<int>(0);
    // Registered before the application is made: run after the hand-back's
    // own clean-up (the later registered runs first).
    qAddPostRoutine(handBackAtTeardown);
    { QCoreApplication going(argumentCount, arguments); }
    EXPECT_FALSE(postedAtTeardown);

    QCoreApplication next(argumentCount, arguments);
    bool ran = false;
    std::thread([&] { onWindowThread([&] { ran = true; }); }).join();
    runUntil([&] { return ran; });
}
