// Jobs handed back to the window's thread around an application's life: each
// test makes its own application, since what is tested is its end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// How a worker's job for an object on the window's thread gets there.
using HandBack = std::function<void(QObject& owner, std::function<void()> job)>;

constexpr int kJobs = 50;
constexpr int kOwnerGoesAt = 25;  // the job that deletes the object the jobs are for

// A worker hands back one job after another for `owner`, each followed by a
// plain queued call to `owner`; job 25 deletes `owner` when it runs. What ran,
// in order: "j3" is job 3 finding its owner, "g3" job 3 finding it gone, "p3"
// the plain call after job 3. `elsewhere` tells of a job run on another thread.
std::vector<std::string> handBackAround(QCoreApplication& app, const HandBack& handBack, std::atomic<bool>& elsewhere) {
    std::vector<std::string> ran;
    bool through = false;
    auto* owner = new QObject;
    std::thread worker([&] {
        for (int i = 0; i < kJobs; ++i) {
            handBack(*owner, [&, i, watch = QPointer<QObject>(owner)] {
                if (QThread::currentThread() != app.thread()) elsewhere = true;
                ran.push_back((watch ? "j" : "g") + std::to_string(i));
                if (i == kOwnerGoesAt) delete watch.data();
            });
            QMetaObject::invokeMethod(
                owner, [&ran, i] { ran.push_back("p" + std::to_string(i)); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            &app, [&through] { through = true; }, Qt::QueuedConnection);
    });
    // All is posted before the window's thread runs any of it: the owner
    // never goes under the worker's posts.
    worker.join();
    runUntil([&] { return through; });
    return ran;
}

}  // namespace

// A job handed back and a plain queued call share the window thread's one
// queue: each job runs after what was posted before it. But a job is posted
// to the application, never to the object it is for: one that finds its
// owner gone still runs, checks and settles, where a call posted to the
// owner is lost with it.
TEST(WindowThread, AJobFromAWorkerRunsOnTheWindowThreadInTheOrderHandedBack) {
    QCoreApplication app(argumentCount, arguments);
    std::vector<std::string> everyJob;
    for (int i = 0; i < kJobs; ++i) {
        everyJob.push_back((i <= kOwnerGoesAt ? "j" : "g") + std::to_string(i));
        if (i < kOwnerGoesAt) everyJob.push_back("p" + std::to_string(i));
    }
    struct Case {
        const char* what;
        HandBack handBack;
        bool handsBackEveryJob;
    };
    const Case cases[] = {
        {"the hand-back", [](QObject&, std::function<void()> job) { onWindowThread(std::move(job)); }, true},
        // What the check is for: the jobs after the owner went are lost.
        {"a plain queued call to the owner",
         [](QObject& owner, std::function<void()> job) {
             QMetaObject::invokeMethod(&owner, std::move(job), Qt::QueuedConnection);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> elsewhere = false;
        const auto ran = handBackAround(app, c.handBack, elsewhere);
        EXPECT_FALSE(elsewhere);
        EXPECT_EQ(ran == everyJob, c.handsBackEveryJob) << ::testing::PrintToString(ran);
    }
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
