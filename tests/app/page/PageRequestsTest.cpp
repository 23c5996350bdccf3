// Requests reaching pages that live, pages made later and pages that do not
// take them.

#include <gtest/gtest.h>

#include <memory>

#include "app/page/Page.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"

namespace qv::app {
namespace {

class RecordingPage : public Page {
public:
    void accept(const PageRequest& request) override { taken.push_back(request); }
    std::vector<PageRequest> taken;
};

class PageRequestsTest : public ::testing::Test {
protected:
    PageRequestsTest() {
        pages_.add({.id = "data", .title = "Data", .accepts = {PageRequestKind::query}});
        pages_.add({.id = "controls", .title = "Controls", .accepts = {PageRequestKind::command}});
        pages_.add({.id = "map", .title = "Map"});
    }
    PageRegistry pages_;
    PageRequests requests_{pages_};
};

TEST_F(PageRequestsTest, ALivePageTakesEachRequestAtOnce) {
    RecordingPage page;
    requests_.attach("data", &page);
    EXPECT_TRUE(requests_.send("data", PageRequest::query("Battery")));
    EXPECT_TRUE(requests_.send("data", PageRequest::query("Battery")));  // the same again: seeds again
    EXPECT_TRUE(requests_.send("data", PageRequest::query("Odometer")));
    const std::vector<PageRequest> expected = {PageRequest::query("Battery"), PageRequest::query("Battery"),
                                               PageRequest::query("Odometer")};
    EXPECT_EQ(page.taken, expected);
    EXPECT_EQ(requests_.standing("data", PageRequestKind::query), PageRequest::query("Odometer"));
}

TEST_F(PageRequestsTest, APageMadeLaterGetsTheLatestWhenItIsMade) {
    requests_.send("controls", PageRequest::command("door_lock", std::nullopt));
    requests_.send("controls", PageRequest::command("set_charge_limit", QStringLiteral("80")));
    RecordingPage page;
    EXPECT_TRUE(page.taken.empty());
    requests_.attach("controls", &page);
    EXPECT_EQ(page.taken, std::vector<PageRequest>{PageRequest::command("set_charge_limit", QStringLiteral("80"))});

    // Acted on for good: a page made again finds nothing.
    requests_.forget("controls", PageRequestKind::command);
    RecordingPage again;
    requests_.attach("controls", &again);
    EXPECT_TRUE(again.taken.empty());
}

TEST_F(PageRequestsTest, ARequestThePageDoesNotTakeIsDropped) {
    RecordingPage map;
    requests_.attach("map", &map);
    EXPECT_FALSE(requests_.send("map", PageRequest::query("Battery")));
    EXPECT_FALSE(requests_.send("data", PageRequest::command("door_lock", std::nullopt)));
    EXPECT_FALSE(requests_.send("nowhere", PageRequest::query("Battery")));
    EXPECT_TRUE(map.taken.empty());
    EXPECT_FALSE(requests_.standing("map", PageRequestKind::query));
    EXPECT_FALSE(requests_.standing("data", PageRequestKind::command));
}

TEST_F(PageRequestsTest, APageThatIsGoneIsNotAsked) {
    auto page = std::make_unique<RecordingPage>();
    requests_.attach("data", page.get());
    page.reset();
    EXPECT_TRUE(requests_.send("data", PageRequest::query("Battery")));  // kept for the next page
    EXPECT_TRUE(requests_.standing("data", PageRequestKind::query));
}

TEST(PageSearchField, AHandedQuerySeedsTheField) {
    struct Case {
        const char* current;
        PageRequest request;
        const char* expected;
    };
    const Case cases[] = {
        {"typed", PageRequest::query("Battery"), "Battery"},
        {"Battery", PageRequest::query("Battery"), "Battery"},
        {"edited by hand", PageRequest::query(""), "edited by hand"},  // an empty query leaves the text alone
        {"typed", PageRequest::settingsAnchor("units"), "typed"},      // not a search
    };
    for (const Case& c : cases) EXPECT_EQ(Page::seededText(c.current, c.request), c.expected) << c.current;
}

}  // namespace
}  // namespace qv::app
