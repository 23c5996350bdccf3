// Hearing of preference changes: the keys a write of this process changed,
// those taken in from another process, and nothing for writes that change
// nothing or for the first read of the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "core/store/Preferences.h"
#include "core/store/SharedDefaults.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv {
namespace preference_changes_test {

// The keys told, from whichever thread told them (the watcher may take a
// change in before the test's own catch-up does).
class KeyLog {
public:
    void add(const std::vector<std::string>& keys) {
        std::lock_guard lock(mutex_);
        keys_.insert(keys_.end(), keys.begin(), keys.end());
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        auto keys = std::exchange(keys_, {});
        std::sort(keys.begin(), keys.end());
        return keys;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> keys_;
};

using Keys = std::vector<std::string>;

TEST(PreferenceChanges, ASuiteTellsTheKeysItsWritesAndAnotherProcessChanged) {
    test::TestHome home;
    const auto file = home.root() / "suite.json";
    SharedDefaults theirs(file);  // stands in for another deliverable's process
    theirs.set("kept", 1);
    KeyLog log;
    SharedDefaults ours(file, [&](const Keys& keys) { log.add(keys); });
    EXPECT_EQ(ours.integer("kept"), 1);
    EXPECT_EQ(log.take(), Keys{}) << "the first read of the file is no change";

    ours.set("a", 1);
    EXPECT_EQ(log.take(), Keys{"a"});
    ours.set("a", 1);
    ours.remove("missing");
    EXPECT_EQ(log.take(), Keys{}) << "a write that changes no value";

    theirs.set("b", 2);
    theirs.remove("a");
    theirs.set("kept", 1);
    ours.catchUp();  // what the watcher does when the file changes
    EXPECT_EQ(log.take(), (Keys{"a", "b"}));

    // A write of ours that takes in theirs first tells both.
    theirs.set("c", 3);
    ours.update([](Json& root) { root["d"] = 4; });
    ours.catchUp();
    EXPECT_EQ(log.take(), (Keys{"c", "d"}));
}

TEST(PreferenceChanges, AKeysListenerHearsOnlyItsKeyUntilItsSubscriptionEnds) {
    test::TestHome home;
    int channelChanges = 0;
    auto channel = prefs::observe(prefs::notifyChannel, [&] { ++channelChanges; });
    std::vector<std::pair<prefs::Suite, Keys>> told;
    auto everything = prefs::observe([&](prefs::Suite suite, const Keys& keys) { told.emplace_back(suite, keys); });

    prefs::set(prefs::notifyChannel, "email");
    prefs::set(prefs::notifyChannel, "email");
    prefs::set(prefs::notifySound, "chime");
    prefs::set(prefs::gentleMotion, true);  // the application's own suite
    EXPECT_EQ(channelChanges, 1);

    // Several keys in one edit: one call that names them all.
    told.clear();
    prefs::edit(prefs::Suite::shared, [](prefs::Edit& edit) {
        edit.set(prefs::notifyChannel, "push");
        edit.set(prefs::notifyVolume, "loud");
    });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, prefs::Suite::shared);
    auto keys = told[0].second;
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (Keys{"notifyChannel", "notifyVolume"}));
    EXPECT_EQ(channelChanges, 2);

    // Listeners outlive a store set up again (another home).
    {
        test::TestHome other;
        prefs::set(prefs::notifyChannel, "email");
        EXPECT_EQ(channelChanges, 3);
    }
    channel.reset();
    prefs::set(prefs::notifyChannel, "push");
    EXPECT_EQ(channelChanges, 3);
    everything = {};
    told.clear();
    prefs::set(prefs::notifyChannel, "email");
    EXPECT_TRUE(told.empty());
}

}  // namespace preference_changes_test
}  // namespace qv
