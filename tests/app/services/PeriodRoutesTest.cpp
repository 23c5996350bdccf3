#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <semaphore>

#include "app/services/PeriodRoutes.h"
#include "app/support/EventLoop.h"
#include "core/task/Cancellation.h"

namespace qv::app {
namespace period_routes_test {

HistoryRoute route(std::int64_t id, int positions = 2) {
    std::vector<HistoryCoordinate> segment;
    for (int i = 0; i < positions; ++i) segment.push_back({50.0 + i * 0.01, 8.0, double(i), 120, std::nullopt});
    return {id, {segment}};
}

// Pages by offset for each metric; a page may fail. Every request is logged.
struct ScriptedServer {
    std::mutex mutex;
    std::vector<std::string> log;
    std::map<std::int64_t, HistoryRoutesPage> pages;
    std::optional<std::int64_t> failAt;
    std::optional<std::int64_t> dropAt;  // no answer: a session change dropped it

    PeriodRoutes::FetchPage fetch() {
        return [this](const PeriodRoutesQuery& query, std::int64_t offset) {
            std::lock_guard lock(mutex);
            log.push_back(query.rangeKey + "/" + geo::rawValue(query.metric) + "@" + std::to_string(offset));
            if (failAt == offset) throw std::runtime_error("500");
            if (dropAt == offset) throw Cancelled();
            return pages.at(offset);
        };
    }
};

PeriodRoutesQuery query(const std::string& key, geo::RouteMetric metric = geo::RouteMetric::wh) {
    return {"5YJ3E7EB2NF000001", 0, 1000, key, metric};
}

TEST(PeriodRoutes, FollowsNextOffsetWhileItGrows) {
    ScriptedServer server;
    server.pages[0] = {{route(1)}, 50};
    server.pages[50] = {{route(2)}, 100};
    server.pages[100] = {{route(3)}, 100};  // not greater: the last page
    PeriodRoutes routes(server.fetch());
    routes.load(query("car|7d"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
    EXPECT_EQ(server.log, (std::vector<std::string>{"car|7d/wh@0", "car|7d/wh@50", "car|7d/wh@100"}));
    EXPECT_EQ(routes.routes().size(), 3u);
    EXPECT_EQ(routes.completeKey(), "car|7d");
    EXPECT_FALSE(routes.error());
}

// Each route arrives cut and coloured by the worker that fetched it, in the
// colours in force when the load started, so the maps only draw it.
TEST(PeriodRoutes, EachRouteArrivesColouredFromItsWorker) {
    for (auto metric : {geo::RouteMetric::wh, geo::RouteMetric::soc}) {
        SCOPED_TRACE(geo::rawValue(metric));
        ScriptedServer server;
        server.pages[0] = {{route(1, 3), route(2, 1)}, 2};
        server.pages[2] = {{route(3, 5)}, std::nullopt};
        PeriodRoutes routes(server.fetch());
        routes.load(query("car|1y", metric));
        ASSERT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
        ASSERT_EQ(routes.runs().size(), 3u);
        const auto ink = design::RouteInk::current(metric);
        for (std::size_t i = 0; i < routes.runs().size(); ++i) {
            const auto& runs = *routes.runs()[i];
            EXPECT_EQ(runs.id, routes.routes()[i]->id);
            EXPECT_EQ(runs.ink, ink);
            ASSERT_TRUE(runs.lines);
            EXPECT_EQ(*runs.lines, design::historyRouteLines(runs, ink));
        }
        EXPECT_TRUE(routes.runs()[1]->lines->empty());  // a lone position has no line
        EXPECT_FALSE(routes.runs()[2]->lines->empty());
    }
}

TEST(PeriodRoutes, AFailureKeepsWhatArrivedAndRetryStartsOver) {
    ScriptedServer server;
    server.pages[0] = {{route(1)}, 1};
    server.pages[1] = {{route(2)}, 2};
    server.failAt = 2;
    PeriodRoutes routes(server.fetch());
    routes.load(query("car|30d"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
    EXPECT_EQ(routes.error(), QString("Could not load all routes."));
    EXPECT_EQ(routes.routes().size(), 2u);  // the pages that arrived stay drawn
    EXPECT_EQ(routes.completeKey(), "");

    server.failAt.reset();
    server.pages[2] = {{route(3)}, std::nullopt};
    routes.retry();
    EXPECT_TRUE(routes.routes().empty());  // the period never completed: from an empty map
    EXPECT_FALSE(routes.error());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
    EXPECT_EQ(routes.routes().size(), 3u);
}

// A page whose answer never comes ends the load as a failure would: what
// arrived stays drawn, and Retry can fetch the rest.
TEST(PeriodRoutes, APageThatNeverAnswersEndsTheLoad) {
    ScriptedServer server;
    server.pages[0] = {{route(1)}, 1};
    server.dropAt = 1;
    PeriodRoutes routes(server.fetch());
    routes.load(query("car|30d"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
    EXPECT_EQ(routes.routes().size(), 1u);
    EXPECT_EQ(routes.error(), QString("Could not load all routes."));
    EXPECT_EQ(routes.completeKey(), "");
}

TEST(PeriodRoutes, AnotherMetricKeepsTheDrawnRoutesUntilComplete) {
    ScriptedServer server;
    server.pages[0] = {{route(1)}, 1};
    server.pages[1] = {{route(2)}, std::nullopt};
    PeriodRoutes routes(server.fetch());
    routes.load(query("car|7d"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
    std::vector<std::size_t> seen;
    QObject::connect(&routes, &PeriodRoutes::changed, [&] { seen.push_back(routes.routes().size()); });
    routes.load(query("car|7d", geo::RouteMetric::speed));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
    for (std::size_t count : seen) EXPECT_EQ(count, 2u);  // never emptied, never half
}

// One generation: a load started while another runs replaces it, and the
// older one's pages never reach the state.
TEST(PeriodRoutes, ANewerLoadReplacesTheRunningOne) {
    std::binary_semaphore release(0);
    std::atomic<int> slowCalls = 0;
    PeriodRoutes routes([&](const PeriodRoutesQuery& q, std::int64_t) -> HistoryRoutesPage {
        if (q.rangeKey == "old") {
            ++slowCalls;
            release.acquire();
            return {{route(100), route(101), route(102)}, std::nullopt};
        }
        return {{route(1)}, std::nullopt};
    });
    routes.load(query("old"));
    EXPECT_TRUE(qv::test::waitUntil([&] { return slowCalls == 1; }));
    routes.load(query("new"));
    EXPECT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
    release.release();  // the old worker answers only now
    qv::test::settle(100);
    ASSERT_EQ(routes.routes().size(), 1u);
    EXPECT_EQ(routes.routes()[0]->id, 1);
    EXPECT_EQ(routes.completeKey(), "new");
}

// Redrawing is as long as the drawn set: a new period's set grows by
// doubling, so years of pages cost a few redraws, and ends complete, in the
// server's order, each route with its runs for the asked metric.
TEST(PeriodRoutes, ANewPeriodGrowsByDoublingAndEndsWithEveryRouteCut) {
    ScriptedServer server;
    constexpr int kPages = 10;
    for (int i = 0; i < kPages; ++i)
        server.pages[i] = {{route(100 + i, 3)}, i + 1 < kPages ? std::optional<std::int64_t>(i + 1) : std::nullopt};
    PeriodRoutes routes(server.fetch());
    std::vector<std::size_t> drawn;
    QObject::connect(&routes, &PeriodRoutes::changed, [&] {
        if (drawn.empty() || drawn.back() != routes.routes().size()) drawn.push_back(routes.routes().size());
    });
    routes.load(query("car|All", geo::RouteMetric::speed));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !routes.loading(); }));
    EXPECT_EQ(drawn, (std::vector<std::size_t>{0, 1, 2, 4, 8, 10}));
    ASSERT_EQ(routes.routes().size(), std::size_t(kPages));
    ASSERT_EQ(routes.runs().size(), std::size_t(kPages));
    for (int i = 0; i < kPages; ++i) {
        EXPECT_EQ(routes.routes()[std::size_t(i)]->id, 100 + i);
        const auto& runs = routes.runs()[std::size_t(i)];
        ASSERT_TRUE(runs);
        EXPECT_EQ(runs->id, 100 + i);
        EXPECT_EQ(runs->metric, geo::RouteMetric::speed);
        ASSERT_EQ(runs->segments.size(), 1u);
        ASSERT_EQ(runs->extent.size(), 2u);
        EXPECT_DOUBLE_EQ(runs->extent[0].latitude, 50.0);
        EXPECT_DOUBLE_EQ(runs->extent[1].latitude, 50.02);
    }
}

TEST(PeriodRoutes, VisibleRoutesAreTheListedDrivesWithSegments) {
    std::vector<design::SharedHistoryRoute> held;
    for (auto one : {route(1), HistoryRoute{2, {}}, route(3), route(4)})
        held.push_back(std::make_shared<const HistoryRoute>(std::move(one)));
    const auto visible = visibleRoutes(held, {4, 2, 1});
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0], held[0]);  // the held routes themselves, not copies
    EXPECT_EQ(visible[1], held[3]);
}

}  // namespace period_routes_test
}  // namespace qv::app
