// The keys of a car and period, and the load state against a cache that
// answers in the order a test scripts.

#include <gtest/gtest.h>

#include "DriveTestSupport.h"
#include "app/model/DriveLoad.h"

namespace qv::app {
namespace {

using testing::leg;

TEST(DriveLoad, KeysAndWindows) {
    DriveRange none{"", QStringLiteral("7d")};
    EXPECT_EQ(none.rangeKey(), "|7d");
    EXPECT_EQ(none.cacheKey(), "drives|all||7d");
    DriveRange custom{"VIN1", QStringLiteral("custom"), 1700000000.9, 1700086400.2};
    EXPECT_EQ(custom.rangeKey(), "VIN1|1700000000-1700086400");
    EXPECT_EQ(custom.cacheKey(), "drives|VIN1|VIN1|1700000000-1700086400");
    EXPECT_EQ(custom.window().from, 1700000000900);
    // A range that does not run forward keeps its key but loads the last 30 days.
    DriveRange backwards{"VIN1", QStringLiteral("custom"), 1700086400, 1700000000};
    const double now = 1800000000000;
    EXPECT_EQ(backwards.window(now).from, now - 30 * 86400000.0);
    EXPECT_EQ(backwards.rangeKey(), "VIN1|1700086400-1700000000");
}

// One scripted answer of the fake cache: drives delivered (none: a miss), and
// whether the load ended with a value.
struct Answer {
    std::optional<std::vector<Drive>> deliver;
    bool gotValue;
    bool cancelled = false;
};

struct Step {
    const char* name;
    std::string startedKey;
    std::string currentKey;  // the page's key when the answer arrives
    Answer answer;
    std::size_t drives;
    bool loading;
    bool loadFailed;
};

TEST(DriveLoad, StateAgainstAFakeCache) {
    const std::vector<Drive> two{leg(1, 0), leg(2, 30)};
    const Step steps[] = {
        {"first load fails with nothing to show", "V|7d", "V|7d", {std::nullopt, false}, 0, false, true},
        {"a retry brings drives", "V|7d", "V|7d", {two, true}, 2, false, false},
        // A failed reload keeps what is shown and says nothing.
        {"a failed reload keeps the rows", "V|7d", "V|7d", {std::nullopt, false}, 2, false, false},
        {"a late answer for the old period is dropped",
         "V|7d",
         "V|30d",
         {std::vector<Drive>{leg(9, 0)}, true},
         2,
         false,
         false},
        {"another period starts empty and loading", "V|30d", "V|30d", {std::nullopt, false, true}, 0, true, false},
        {"its answer lands", "V|30d", "V|30d", {std::vector<Drive>{leg(9, 0)}, true}, 1, false, false},
    };
    DriveLoadState state;
    EXPECT_TRUE(state.loading);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The load of `startedKey` begins while it is the page's key.
        if (step.startedKey == step.currentKey) state.begin(step.startedKey);
        if (step.answer.deliver) state.deliver(step.startedKey, step.currentKey, *step.answer.deliver, 1e15);
        state.finish(step.startedKey, step.currentKey, step.answer.cancelled, step.answer.gotValue);
        EXPECT_EQ(state.list.drives.size(), step.drives);
        EXPECT_EQ(state.loading, step.loading);
        EXPECT_EQ(state.loadFailed, step.loadFailed);
    }
    EXPECT_TRUE(state.itemsFor("V|7d").empty());
    EXPECT_EQ(state.itemsFor("V|30d").size(), 1u);
}

TEST(DriveLoad, BeginTellsAFreshKey) {
    DriveLoadState state;
    EXPECT_TRUE(state.begin("V|7d"));
    state.deliver("V|7d", "V|7d", {leg(1, 0)}, 1e15);
    EXPECT_FALSE(state.begin("V|7d"));
    EXPECT_FALSE(state.loading) << "a reload with rows held shows them, not a spinner";
    EXPECT_TRUE(state.begin("W|7d"));
    EXPECT_TRUE(state.list.drives.empty());
}

// A merge or split elsewhere changes only trip ids; the next answer regroups,
// and the page's search index (keyed by the generation) is made again.
TEST(DriveLoad, AnswersWithNewTripIdsRegroup) {
    DriveLoadState state;
    state.begin("V|7d");
    state.deliver("V|7d", "V|7d", {leg(1, 0), leg(2, 30), leg(3, 60)}, 1e15);
    EXPECT_EQ(state.list.items.size(), 3u);
    const auto before = state.generation;
    state.deliver("V|7d", "V|7d", {leg(1, 0, 5), leg(2, 30, 5), leg(3, 60)}, 1e15);
    ASSERT_EQ(state.list.items.size(), 2u);
    EXPECT_EQ(std::get<Trip>(state.list.items[0]).legs.size(), 2u);
    EXPECT_GT(state.generation, before);
    state.deliver("V|7d", "V|7d", {leg(1, 0), leg(2, 30), leg(3, 60)}, 1e15);
    EXPECT_EQ(state.list.items.size(), 3u) << "a split trip shows its drives again";
}

}  // namespace
}  // namespace qv::app
