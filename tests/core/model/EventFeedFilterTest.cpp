#include <gtest/gtest.h>

#include "core/model/EventFeedFilter.h"

namespace qv {
namespace {

EventFeedFilter filterWith(std::function<void(EventFeedFilter&)> change) {
    EventFeedFilter filter;
    change(filter);
    return filter;
}

TEST(EventFeedFilterTest, KeysFollowTheFilters) {
    struct Case {
        const char* name;
        EventFeedFilter filter;
        std::string taskKey;
        std::string cacheKey;
    };
    const Case cases[] = {
        {"initial", {}, "7d|||", "events|7d||alert,state,command||"},
        // No kind chosen and every kind chosen ask for the same events, under
        // different keys: the request lists the chosen kinds sorted.
        {"all kinds chosen", filterWith([](auto& f) {
             f.kinds = {"command", "state", "alert"};
         }),
         "7d||alert,command,state|", "events|7d||alert,command,state||"},
        {"severities sorted", filterWith([](auto& f) {
             f.severities = {"serious", "critical"};
         }),
         "7d|||critical,serious", "events|7d||alert,state,command|critical,serious|"},
        // The search text has its own pause, so it is no part of the task key.
        {"search and car", filterWith([](auto& f) {
             f.query = "Tyre";
             f.vin = "5YJ3E7EB2NF000001";
             f.range = "All";
         }),
         "All|5YJ3E7EB2NF000001||", "events|All|5YJ3E7EB2NF000001|alert,state,command||Tyre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter.taskKey(), c.taskKey);
        EXPECT_EQ(c.filter.cacheKey(), c.cacheKey);
    }
}

TEST(EventFeedFilterTest, LiveEventsPassOnlyTheFiltersOnScreen) {
    FeedEvent tyre;
    tyre.id = 1;
    tyre.vin = "5YJ3E7EB2NF000001";
    tyre.kind = "alert";
    tyre.severity = "warning";
    tyre.name = "tyrePressure";
    tyre.detail = "Front left tyre is LOW";
    const auto with = [&](std::function<void(FeedEvent&)> change) {
        FeedEvent event = tyre;
        change(event);
        return event;
    };
    struct Case {
        const char* name;
        EventFeedFilter filter;
        FeedEvent event;
        bool admitted;
    };
    const Case cases[] = {
        {"no filters", {}, tyre, true},
        {"same car", filterWith([](auto& f) { f.vin = "5YJ3E7EB2NF000001"; }), tyre, true},
        {"other car", filterWith([](auto& f) { f.vin = "7SAYGDEE9PF000002"; }), tyre, false},
        {"no car under a car filter", filterWith([](auto& f) { f.vin = "5YJ3E7EB2NF000001"; }),
         with([](auto& e) { e.vin.reset(); }), false},
        {"kind outside the chosen", filterWith([](auto& f) { f.kinds = {"state"}; }), tyre, false},
        // No chip selects the empty kind.
        {"no kind", {}, with([](auto& e) { e.kind.reset(); }), false},
        {"kind not offered", {}, with([](auto& e) { e.kind = "automation"; }), false},
        {"severity chosen", filterWith([](auto& f) {
             f.severities = {"warning", "critical"};
         }),
         tyre, true},
        {"severity outside", filterWith([](auto& f) { f.severities = {"critical"}; }), tyre, false},
        // Name and detail are searched together, in any case.
        {"search in the detail", filterWith([](auto& f) { f.query = "tyre is low"; }), tyre, true},
        {"search across name and detail", filterWith([](auto& f) { f.query = "pressure front"; }), tyre, true},
        {"search misses", filterWith([](auto& f) { f.query = "sentry"; }), tyre, false},
        // A live event is new: the range is not tested.
        {"old time", filterWith([](auto& f) { f.range = "24h"; }), with([](auto& e) { e.ts = 1; }), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter.admits(c.event), c.admitted);
    }
}

}  // namespace
}  // namespace qv
