#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

#include "app/model/Tasks.h"
#include "app/support/EventLoop.h"

namespace qv {
namespace tasks_test {
using namespace qv::app;

using qv::test::settle;
using qv::test::waitUntil;

TEST(Tasks, ResultArrivesOnTheMainThread) {
    QObject owner;
    TaskRunner runner(&owner);
    std::optional<int> got;
    QThread* deliveredOn = nullptr;
    QThread* workedOn = nullptr;
    runner.start(
        [&] {
            workedOn = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            got = value;
            deliveredOn = QThread::currentThread();
        });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, 42);
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_NE(workedOn, QThread::currentThread());
    EXPECT_FALSE(runner.isRunning());
}

TEST(Tasks, ErrorsReachFailedButCancellationIsSilent) {
    QObject owner;
    TaskRunner runner(&owner);
    std::string message;
    runner.start([]() -> int { throw std::runtime_error("server unreachable"); }, [](int) {},
                 [&](std::exception_ptr error) {
                     try {
                         std::rethrow_exception(error);
                     } catch (const std::exception& e) {
                         message = e.what();
                     }
                 });
    ASSERT_TRUE(waitUntil([&] { return !message.empty(); }));
    EXPECT_EQ(message, "server unreachable");

    bool heard = false;
    runner.start([]() -> int { throw Cancelled(); }, [&](int) { heard = true; },
                 [&](std::exception_ptr) { heard = true; });
    settle();
    EXPECT_FALSE(heard);
}

TEST(Tasks, RestartCancelsTheRunningWork) {
    QObject owner;
    TaskRunner runner(&owner);
    std::atomic<bool> firstSawStop{false};
    std::vector<int> delivered;
    runner.start(
        [&] {
            while (!isCancelled()) QThread::msleep(1);
            firstSawStop = true;
            return 1;
        },
        [&](int v) { delivered.push_back(v); });
    runner.start([] { return 2; }, [&](int v) { delivered.push_back(v); });
    ASSERT_TRUE(waitUntil([&] { return !delivered.empty() && firstSawStop; }));
    settle();
    EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST(Tasks, NothingIsDeliveredToAnOwnerThatIsGone) {
    bool delivered = false;
    std::atomic<bool> release{false};
    {
        QObject owner;
        auto* runner = new TaskRunner(&owner);
        runner->start(
            [&] {
                while (!release && !isCancelled()) QThread::msleep(1);
                return 1;
            },
            [&](int) { delivered = true; });
        release = true;
        delete runner;  // cancels and waits for the worker
    }
    settle();
    EXPECT_FALSE(delivered);
}

TEST(Tasks, KeyedTaskRestartsOnlyForANewKey) {
    QObject owner;
    KeyedTask<std::string> task(&owner);
    std::atomic<int> started{0};
    std::atomic<bool> release{false};
    std::vector<std::string> delivered;
    auto work = [&](std::string key) {
        return [&, key] {
            ++started;
            while (!release && !isCancelled()) QThread::msleep(1);
            return key;
        };
    };
    auto done = [&](std::string key) { delivered.push_back(key); };
    task.start("VIN1", work("VIN1"), done);
    task.start("VIN1", work("VIN1"), done);  // same key while running: left alone
    task.start("VIN2", work("VIN2"), done);
    ASSERT_TRUE(waitUntil([&] { return started == 2; }));
    release = true;
    ASSERT_TRUE(waitUntil([&] { return !delivered.empty(); }));
    settle();
    EXPECT_EQ(delivered, std::vector<std::string>{"VIN2"});
}

TEST(Tasks, ParallelChildrenShareTheStopTokenAndReportTheirFailure) {
    std::stop_source stop;
    CancellationScope scope(stop.get_token());
    std::atomic<int> sawToken{0};
    runParallel({[&] { sawToken += currentStopToken().stop_possible(); },
                 [&] { sawToken += currentStopToken().stop_possible(); }});
    EXPECT_EQ(sawToken, 2);
    EXPECT_THROW(runParallel({[] {}, [] { throw std::runtime_error("child"); }}), std::runtime_error);
    stop.request_stop();
    EXPECT_THROW(runParallel({[] {}}), Cancelled);
}

}  // namespace tasks_test
}  // namespace qv
