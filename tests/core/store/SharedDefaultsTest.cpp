#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/store/SharedDefaults.h"
#include "support/TestHome.h"

namespace qv {
namespace {

TEST(SharedDefaults, TypedReadsTreatMissingAndMistypedValuesAsDefaults) {
    test::TestHome home;
    SharedDefaults suite(home.root() / "suite.json");
    suite.set("text", "x");
    suite.set("number", 2.5);
    suite.set("flag", true);
    EXPECT_EQ(suite.string("text"), "x");
    EXPECT_EQ(suite.string("number"), std::nullopt);
    EXPECT_EQ(suite.number("number"), 2.5);
    EXPECT_EQ(suite.integer("number"), 2);
    EXPECT_EQ(suite.number("missing"), 0);
    EXPECT_EQ(suite.number("text"), 0);
    EXPECT_TRUE(suite.boolean("flag"));
    EXPECT_FALSE(suite.boolean("number"));
    suite.remove("text");
    EXPECT_FALSE(suite.contains("text"));
}

TEST(SharedDefaults, FileIsPrivateAndSeesWritesOfAnotherProcess) {
    test::TestHome home;
    auto file = home.root() / "config" / "suite.json";
    SharedDefaults ours(file);
    SharedDefaults theirs(file);  // stands in for another deliverable's process
    ours.set("a", 1);
    EXPECT_EQ(theirs.integer("a"), 1);
    theirs.set("b", 2);
    ours.catchUp();  // what its watcher does when the file changes
    EXPECT_EQ(ours.integer("b"), 2);
    EXPECT_EQ(ours.integer("a"), 1);  // the other writer kept our key

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700);
}

// A read started before the window exists: the first read takes its result,
// unless the file changed since, and a write made before the first read keeps
// the keys the file held.
TEST(SharedDefaults, APreloadedReadIsTakenOnlyWhileTheFileIsUnchanged) {
    test::TestHome home;
    auto file = home.root() / "suite.json";
    SharedDefaults writer(file);
    writer.set("a", 1);
    writer.set("b", 2);

    SharedDefaults preloaded(file);
    preloaded.preload();
    EXPECT_EQ(preloaded.integer("a"), 1);
    EXPECT_EQ(preloaded.integer("b"), 2);

    SharedDefaults overtaken(file);
    overtaken.preload();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the preload has read
    writer.set("a", 3);
    EXPECT_EQ(overtaken.integer("a"), 3);

    SharedDefaults writtenFirst(file);
    writtenFirst.preload();
    writtenFirst.set("c", 4);
    EXPECT_EQ(writer.integer("b"), 2);
    writer.catchUp();
    EXPECT_EQ(writer.integer("c"), 4);
    EXPECT_EQ(writtenFirst.integer("a"), 3);
}

TEST(SharedDefaults, ConcurrentIncrementsAreNotLost) {
    test::TestHome home;
    auto file = home.root() / "suite.json";
    SharedDefaults first(file);
    SharedDefaults second(file);
    auto bump = [](SharedDefaults& suite) {
        for (int i = 0; i < 50; ++i) {
            suite.update([](Json& root) { root["n"] = root.value("n", 0) + 1; });
        }
    };
    std::thread a(bump, std::ref(first));
    std::thread b(bump, std::ref(second));
    a.join();
    b.join();
    EXPECT_EQ(SharedDefaults(file).integer("n"), 100) << "an increment was lost on disk";
    // The other instance's last writes reach this one through its file watcher,
    // a moment after they land.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (first.integer("n") != 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(first.integer("n"), 100) << "the first instance never caught up";
}

TEST(SharedDefaults, DamagedFileIsSetAsideNotLost) {
    test::TestHome home;
    auto file = home.root() / "suite.json";
    std::ofstream(file) << "{\"serverURL\": \"https://x\", broken";
    SharedDefaults suite(file);
    EXPECT_FALSE(suite.contains("serverURL"));
    suite.set("a", 1);
    EXPECT_EQ(suite.integer("a"), 1);
    auto aside = file;
    aside += ".damaged";
    EXPECT_TRUE(std::filesystem::exists(aside));
}

}  // namespace
}  // namespace qv
