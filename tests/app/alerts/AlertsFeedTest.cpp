// The alerts list without its widgets: first pages, next pages under the
// generation guard, live insertion and the count line.

#include <gtest/gtest.h>

#include "app/alerts/AlertsFeed.h"

namespace qv::app::pages {
namespace {

FeedEvent event(std::int64_t id, const char* kind = "alert") {
    FeedEvent made;
    made.id = id;
    made.kind = std::string(kind);
    made.name = "tyrePressure";
    return made;
}

FeedPage page(std::int64_t total, std::vector<std::int64_t> ids) {
    FeedPage made;
    made.total = total;
    made.events.emplace();
    for (auto id : ids) made.events->push_back(event(id));
    return made;
}

std::vector<std::int64_t> ids(const AlertsFeed& feed) {
    std::vector<std::int64_t> out;
    for (const auto& item : feed.items()) out.push_back(item.id);
    return out;
}

TEST(AlertsFeedTest, SpinnerOnlyWhileNothingIsOnScreen) {
    AlertsFeed feed;
    feed.beginFirstPage();
    EXPECT_TRUE(feed.loading());
    EXPECT_FALSE(feed.showsEmptyState());  // the spinner, not "Nothing here"
    feed.deliverFirstPage(page(120, {5, 4, 3}));
    feed.finishFirstPage(std::nullopt);
    EXPECT_FALSE(feed.loading());
    EXPECT_TRUE(feed.showsLoadMore());

    feed.beginFirstPage();  // a refresh keeps the rows, without a spinner
    EXPECT_FALSE(feed.loading());
    EXPECT_EQ(ids(feed), (std::vector<std::int64_t>{5, 4, 3}));
}

TEST(AlertsFeedTest, NextPagesAppendNewEventsOnlyForTheirOwnGeneration) {
    AlertsFeed feed;
    feed.beginFirstPage();
    feed.deliverFirstPage(page(6, {6, 5, 4}));
    feed.finishFirstPage(std::nullopt);

    // The list moved on the server: 4 shows again on the next page.
    EXPECT_EQ(feed.nextOffset(), 3);
    const int generation = feed.beginNextPage();
    EXPECT_TRUE(feed.loading());
    EXPECT_FALSE(feed.showsLoadMore());
    EXPECT_TRUE(feed.applyNextPage(generation, page(7, {4, 3, 2})));
    feed.finishNextPage();
    EXPECT_EQ(ids(feed), (std::vector<std::int64_t>{6, 5, 4, 3, 2}));
    EXPECT_EQ(feed.total(), 7);

    // A filter changed while the next page was on its way: it is dropped.
    const int stale = feed.beginNextPage();
    feed.beginFirstPage();
    feed.deliverFirstPage(page(2, {60, 50}));
    feed.finishFirstPage(std::nullopt);
    EXPECT_FALSE(feed.applyNextPage(stale, page(9, {1, 0})));
    feed.finishNextPage();
    EXPECT_EQ(ids(feed), (std::vector<std::int64_t>{60, 50}));
    EXPECT_EQ(feed.total(), 2);
    EXPECT_FALSE(feed.showsLoadMore());
}

TEST(AlertsFeedTest, LiveEventsAreInsertedOnceAndCounted) {
    AlertsFeed feed;
    EventFeedFilter filter;
    EXPECT_TRUE(feed.showsEmptyState());
    EXPECT_TRUE(feed.insertLive(event(9), filter));
    EXPECT_FALSE(feed.showsEmptyState());
    EXPECT_FALSE(feed.insertLive(event(9), filter));       // already listed
    EXPECT_FALSE(feed.insertLive(event(10, ""), filter));  // no chip selects the empty kind
    EXPECT_TRUE(feed.insertLive(event(11, "command"), filter));
    EXPECT_EQ(ids(feed), (std::vector<std::int64_t>{11, 9}));
    EXPECT_EQ(feed.total(), 2);
}

TEST(AlertsFeedTest, CountLineSaysHowManyAndHowOld) {
    struct Case {
        std::int64_t total;
        std::optional<double> age;
        std::string line;
    };
    const Case cases[] = {
        {0, std::nullopt, "0 events"},
        {1, std::nullopt, "1 event"},
        {2, 2.0, "2 events"},  // two seconds is "just now": nothing added
        {120, 75.0, "120 events \u00b7 updated 1m ago"},
    };
    for (const auto& c : cases) {
        AlertsFeed feed;
        feed.beginFirstPage();
        feed.deliverFirstPage(page(c.total, {}));
        feed.finishFirstPage(c.age);
        EXPECT_EQ(feed.countLine(), c.line);
    }
}

}  // namespace
}  // namespace qv::app::pages
