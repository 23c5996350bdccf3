#include <gtest/gtest.h>

#include "app/maps/Locator.h"

namespace qv::app::pages {
namespace {

// A source driven by hand; it logs what the locator asked of it.
struct FakeSource : LocatorSource {
    LocatorAccess state = LocatorAccess::undecided;
    std::vector<std::string>* log;
    explicit FakeSource(std::vector<std::string>* l) : log(l) {}
    LocatorAccess access() const override { return state; }
    void requestAccess() override { log->push_back("ask"); }
    void startUpdates() override { log->push_back("start"); }
    void stopUpdates() override { log->push_back("stop"); }
};

struct Rig {
    std::vector<std::string> log;
    FakeSource* source;
    Locator locator;
    explicit Rig(LocatorAccess access) : locator(make(access)) {}
    std::unique_ptr<LocatorSource> make(LocatorAccess access) {
        auto fake = std::make_unique<FakeSource>(&log);
        fake->state = access;
        source = fake.get();
        return fake;
    }
    void grant() {
        source->state = LocatorAccess::granted;
        source->accessChanged(LocatorAccess::granted);
    }
};

TEST(Locator, AsksOnceAndStartsOnlyWhileWanted) {
    Rig rig(LocatorAccess::undecided);
    rig.locator.start();
    rig.grant();
    rig.locator.start();  // already updating: not started twice
    EXPECT_EQ(rig.log, (std::vector<std::string>{"ask", "start"}));

    Rig late(LocatorAccess::undecided);
    late.locator.start();
    late.locator.stop();
    late.grant();  // the page left before the answer came
    EXPECT_EQ(late.log, (std::vector<std::string>{"ask"}));
}

TEST(Locator, RefusalAndNoSourceSayWhy) {
    Rig refused(LocatorAccess::refused);
    refused.locator.start();
    EXPECT_TRUE(refused.locator.denied());
    EXPECT_TRUE(refused.log.empty());
    EXPECT_EQ(refused.locator.absenceText(), "Location permission was declined \u2014 the map shows your cars only.");

    Rig none(LocatorAccess::unavailable);
    EXPECT_TRUE(none.locator.absenceText().isEmpty());  // nothing asked yet
    none.locator.start();
    EXPECT_FALSE(none.locator.denied());
    EXPECT_TRUE(none.locator.absenceText().startsWith("No position source is available"));

    // A denial error while updating; permission granted later starts again.
    Rig updating(LocatorAccess::granted);
    updating.locator.start();
    updating.source->accessDenied();
    EXPECT_TRUE(updating.locator.denied());
    EXPECT_FALSE(updating.locator.running());
    updating.grant();
    EXPECT_FALSE(updating.locator.denied());
    EXPECT_EQ(updating.log, (std::vector<std::string>{"start", "start"}));
}

TEST(Locator, HeadingComesFromTheLastFastValidCourse) {
    Rig rig(LocatorAccess::granted);
    rig.locator.start();
    const geo::Coordinate a{50, 8}, b{50.001, 8};
    rig.source->fixesArrived({{a, 0.5, 90}});
    EXPECT_FALSE(rig.locator.heading());
    rig.source->fixesArrived({{a, 3, -1}});
    EXPECT_FALSE(rig.locator.heading());
    rig.source->fixesArrived({{a, 0.6, 90}});
    EXPECT_EQ(rig.locator.heading(), 90);
    rig.source->fixesArrived({{a, 0, std::nullopt}, {b, 0, std::nullopt}});  // stopped: the heading stays
    EXPECT_EQ(rig.locator.heading(), 90);
    EXPECT_EQ(rig.locator.coordinate(), b);  // the last of the list
    rig.source->fixesArrived({});
    EXPECT_EQ(rig.locator.coordinate(), b);
}

}  // namespace
}  // namespace qv::app::pages
