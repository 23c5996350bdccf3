// Preference changes reach listeners on the main thread, whichever thread
// made or noticed them, and only while the listener's context lives.

#include <gtest/gtest.h>

#include <QThread>
#include <memory>
#include <thread>

#include "app/model/PreferenceEvents.h"
#include "app/support/EventLoop.h"
#include "core/store/Preferences.h"
#include "core/store/SharedDefaults.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv::app {
namespace preference_events_test {

TEST(PreferenceEvents, ChangesFromAWorkerOrAnotherProcessArriveOnTheMainThread) {
    qv::test::TestHome home;
    auto context = std::make_unique<QObject>();
    int heard = 0;
    bool onMainThread = true;
    PreferenceEvents::watch(prefs::notifyMinSeverity, context.get(), [&] {
        ++heard;
        onMainThread = onMainThread && QThread::currentThread() == context->thread();
    });

    std::thread([] { prefs::set(prefs::notifyMinSeverity, "warning"); }).join();
    ASSERT_TRUE(qv::test::waitUntil([&] { return heard == 1; }));

    // Another process writes the file; the watcher's thread takes it in.
    SharedDefaults(Store::shared().file()).set(std::string(prefs::notifyMinSeverity.name), "critical");
    std::thread([] { Store::shared().catchUp(); }).join();
    ASSERT_TRUE(qv::test::waitUntil([&] { return heard == 2; }));
    EXPECT_EQ(prefs::get(prefs::notifyMinSeverity), "critical");
    EXPECT_TRUE(onMainThread);

    // Another key, or a context that has gone, calls nothing.
    prefs::set(prefs::notifySound, "chime");
    qv::test::settle(20);
    context.reset();
    prefs::set(prefs::notifyMinSeverity, "none");
    qv::test::settle(20);
    EXPECT_EQ(heard, 2);
}

}  // namespace preference_events_test
}  // namespace qv::app
