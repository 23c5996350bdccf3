#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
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

TEST(Tasks, ACancelledNobodyAskedForEndsTheRunSilently) {
    // The core throws Cancelled by itself when the session or server changed
    // under the work; the run must still end, or it stays "running" forever.
    QObject owner;
    TaskRunner runner(&owner);
    bool heard = false;
    runner.start([]() -> int { throw Cancelled(); }, [&](int) { heard = true; },
                 [&](std::exception_ptr) { heard = true; });
    ASSERT_TRUE(waitUntil([&] { return !runner.isRunning(); }));
    settle();
    EXPECT_FALSE(heard);

    KeyedTask<std::string> keyed(&owner);
    std::vector<int> delivered;
    keyed.start(
        "VIN1", []() -> int { throw Cancelled(); }, [&](int v) { delivered.push_back(v); });
    ASSERT_TRUE(waitUntil([&] { return !keyed.isRunning(); }));
    keyed.start(
        "VIN1", [] { return 2; }, [&](int v) { delivered.push_back(v); });  // same key runs again
    ASSERT_TRUE(waitUntil([&] { return !delivered.empty(); }));
    EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST(Tasks, EveryRunSettlesOnceHoweverItEnded) {
    // Whatever ended a run, its owner hears it, once, after the result: a
    // busy state cleared there can never outlive the run.
    QObject owner;
    TaskRunner runner(&owner);
    std::vector<std::string> log;
    const auto settledAs = [&](std::string name) { return [&log, name] { log.push_back("settled " + name); }; };

    runner.start([] { return 1; }, [&](int) { log.push_back("done"); }, {}, settledAs("answer"));
    ASSERT_TRUE(waitUntil([&] { return log.size() == 2; }));
    runner.start([]() -> int { throw std::runtime_error("refused"); }, [](int) {},
                 [&](std::exception_ptr) { log.push_back("failed"); }, settledAs("error"));
    ASSERT_TRUE(waitUntil([&] { return log.size() == 4; }));
    runner.start([]() -> int { throw Cancelled(); }, [](int) {}, {}, settledAs("unasked cancel"));
    ASSERT_TRUE(waitUntil([&] { return log.size() == 5; }));

    std::atomic<bool> release{false};
    const auto slow = [&] {
        while (!release && !isCancelled()) QThread::msleep(1);
        return 0;
    };
    runner.start(
        slow, [&](int) { log.push_back("restarted run answered"); }, {}, settledAs("restart"));
    runner.start(
        slow, [&](int) { log.push_back("cancelled run answered"); }, {}, settledAs("cancel"));
    runner.cancel();
    release = true;
    settle();
    EXPECT_EQ(log, (std::vector<std::string>{"done", "settled answer", "failed", "settled error",
                                             "settled unasked cancel", "settled restart", "settled cancel"}));
    EXPECT_FALSE(runner.isRunning());
}

TEST(Tasks, TheRunnersBusyStateFollowsItsRuns) {
    QObject owner;
    TaskRunner runner(&owner);
    std::vector<bool> heard;
    QObject::connect(&runner, &TaskRunner::runningChanged, &owner, [&](bool running) { heard.push_back(running); });
    std::atomic<bool> release{false};
    const auto slow = [&] {
        while (!release && !isCancelled()) QThread::msleep(1);
        return 0;
    };
    runner.start(slow, [](int) {});
    runner.start(slow, [](int) {});  // a restart: still running, nothing to say
    EXPECT_EQ(heard, std::vector<bool>{true});
    release = true;
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // The core ends work of a session that went by itself: the runner still says it stopped.
    runner.start([]() -> int { throw Cancelled(); }, [](int) {});
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 4; }));
    release = false;
    runner.start(slow, [](int) {});
    runner.cancel();
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(Tasks, ASettledStepMayStartTheNextRun) {
    // Settled inside a restart, a step that starts again replaces the run
    // that was just started; the last start is the one that runs.
    QObject owner;
    TaskRunner runner(&owner);
    std::atomic<bool> release{false};
    std::vector<int> delivered;
    runner.start(
        [&] {
            while (!release && !isCancelled()) QThread::msleep(1);
            return 1;
        },
        [&](int v) { delivered.push_back(v); }, {},
        [&] { runner.start([] { return 3; }, [&](int v) { delivered.push_back(v); }); });
    runner.start([] { return 2; }, [&](int v) { delivered.push_back(v); });
    release = true;
    ASSERT_TRUE(waitUntil([&] { return !delivered.empty() && !runner.isRunning(); }));
    settle();
    EXPECT_EQ(delivered, std::vector<int>{3});
}

TEST(Tasks, NothingSettlesForAnOwnerThatIsGone) {
    bool settled = false;
    std::atomic<bool> release{false};
    {
        QObject owner;
        TaskRunner runner(&owner);
        TaskGroup group(&owner);
        const auto slow = [&] {
            while (!release && !isCancelled()) QThread::msleep(1);
        };
        runner.start(
            slow, [] {}, {}, [&] { settled = true; });
        group.start(
            slow, [] {}, {}, [&] { settled = true; });
    }
    settle();
    EXPECT_FALSE(settled);
}

TEST(TaskGroup, OverlappingActionsAllRunAndAllReport) {
    QObject owner;
    TaskGroup actions(&owner);
    std::atomic<bool> release{false};
    std::atomic<int> started{0};
    std::vector<std::string> log;
    auto slow = [&](std::string name) {
        return [&, name] {
            ++started;
            while (!release && !isCancelled()) QThread::msleep(1);
            return name;
        };
    };
    auto done = [&](std::string name) { log.push_back(name); };
    actions.start(slow("media_next_track"), done);
    actions.start(slow("media_toggle_playback"), done);
    actions.start([]() -> std::string { throw std::runtime_error("refused"); }, done,
                  [&](std::exception_ptr) { log.push_back("failed"); });
    ASSERT_TRUE(waitUntil([&] { return started == 2; }));
    EXPECT_GE(actions.runningCount(), 2);
    release = true;
    ASSERT_TRUE(waitUntil([&] { return log.size() == 3; }));
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "media_next_track", "media_toggle_playback"}));
    EXPECT_TRUE(actions.isIdle());
}

TEST(TaskGroup, AKeyedActionIsSentOnceWhileItRuns) {
    QObject owner;
    TaskGroup actions(&owner);
    std::atomic<bool> release{false};
    std::atomic<int> sent{0};
    int reported = 0;
    auto send = [&] {
        ++sent;
        while (!release && !isCancelled()) QThread::msleep(1);
    };
    EXPECT_TRUE(actions.startOnce("VIN1/door_lock", send, [&] { ++reported; }));
    EXPECT_FALSE(actions.startOnce("VIN1/door_lock", send, [&] { ++reported; }));  // the double click
    EXPECT_TRUE(actions.startOnce("VIN2/door_lock", send, [&] { ++reported; }));   // another car
    EXPECT_TRUE(actions.isRunning("VIN1/door_lock"));
    release = true;
    ASSERT_TRUE(waitUntil([&] { return reported == 2; }));
    EXPECT_EQ(sent, 2);
    EXPECT_FALSE(actions.isRunning("VIN1/door_lock"));
    EXPECT_TRUE(actions.startOnce(
        "VIN1/door_lock", [] {}, [&] { ++reported; }));  // free again
    ASSERT_TRUE(waitUntil([&] { return reported == 3; }));
}

TEST(TaskGroup, EveryActionSettlesAndTheGroupSaysSo) {
    QObject owner;
    TaskGroup actions(&owner);
    int changes = 0;
    QObject::connect(&actions, &TaskGroup::changed, &owner, [&] { ++changes; });
    std::vector<std::string> log;
    actions.startOnce(
        "VIN1/share", [] {}, [&] { log.push_back("done"); }, {}, [&] { log.push_back("settled share"); });
    actions.start([] { throw Cancelled(); }, [&] { log.push_back("not heard"); },
                  [&](std::exception_ptr) { log.push_back("not heard"); }, [&] { log.push_back("settled cancel"); });
    EXPECT_TRUE(actions.isRunning("VIN1/share"));
    EXPECT_EQ(changes, 2);
    ASSERT_TRUE(waitUntil([&] { return actions.isIdle(); }));
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"done", "settled cancel", "settled share"}));
    EXPECT_EQ(changes, 4);
}

TEST(TaskGroup, TheOwnerGoingCancelsEveryTaskAndWaits) {
    std::atomic<int> sawStop{0};
    bool delivered = false;
    {
        QObject owner;
        TaskGroup actions(&owner);
        for (int i = 0; i < 3; ++i) {
            actions.start(
                [&] {
                    while (!isCancelled()) QThread::msleep(1);
                    ++sawStop;
                },
                [&] { delivered = true; });
        }
        QThread::msleep(20);
    }  // the group cancels and waits before the owner is gone
    EXPECT_EQ(sawStop, 3);
    settle();
    EXPECT_FALSE(delivered);
}

TEST(TaskGroup, AResultAlreadyQueuedIsDroppedWhenTheGroupGoes) {
    // The worker has ended and its result waits in the event queue: the
    // group's end must still keep it from reaching a widget that is gone.
    QObject owner;
    auto* actions = new TaskGroup(&owner);
    std::atomic<bool> finished{false};
    bool delivered = false;
    actions->start([&] { finished = true; }, [&] { delivered = true; });
    while (!finished) QThread::msleep(1);
    QThread::msleep(20);  // the worker posts its result and ends
    delete actions;
    settle();
    EXPECT_FALSE(delivered);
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
