// The alerts page's reads against a real quorvel-devserver: the feed query as
// the server received it, paging and searching over the sample history, and
// the rules.

#include <gtest/gtest.h>

#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/AlertsCalls.h"
#include "core/net/SessionCalls.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

constexpr double kNowMs = 1'797'400'000'000;  // the 7-day start is 1796795200000

EventFeedFilter filterWith(std::function<void(EventFeedFilter&)> change) {
    EventFeedFilter filter;
    change(filter);
    return filter;
}

TEST(EventFeedPathTest, EveryFilterValueIsEncodedAndOrdered) {
    struct Case {
        const char* name;
        EventFeedFilter filter;
        std::int64_t offset;
        std::string path;
    };
    const Case cases[] = {
        {"initial state", {}, 0, "/api/app/events?limit=50&offset=0&kinds=alert,state,command&from=1796795200000"},
        {"next page", {}, 50, "/api/app/events?limit=50&offset=50&kinds=alert,state,command&from=1796795200000"},
        {"all has no start", filterWith([](auto& f) { f.range = "All"; }), 0,
         "/api/app/events?limit=50&offset=0&kinds=alert,state,command"},
        // An id the page does not know asks for everything, like "All".
        {"unknown range", filterWith([](auto& f) { f.range = "2w"; }), 0,
         "/api/app/events?limit=50&offset=0&kinds=alert,state,command"},
        {"24h", filterWith([](auto& f) { f.range = "24h"; }), 0,
         "/api/app/events?limit=50&offset=0&kinds=alert,state,command&from=1797313600000"},
        // "&", "+", "=", "#" and spaces cannot start another item or end the query.
        {"search", filterWith([](auto& f) { f.query = "a&b+c=d #e"; }), 0,
         "/api/app/events?limit=50&offset=0&q=a%26b%2Bc%3Dd%20%23e&kinds=alert,state,command&from=1796795200000"},
        // The car filter goes through the same encoder: a value that is no VIN
        // cannot add an item.
        {"car", filterWith([](auto& f) { f.vin = "X&kinds=secret"; }), 0,
         "/api/app/events?limit=50&offset=0&vin=X%26kinds%3Dsecret&kinds=alert,state,command&from=1796795200000"},
        {"chosen kinds sorted", filterWith([](auto& f) {
             f.kinds = {"state", "alert", "command"};
         }),
         0, "/api/app/events?limit=50&offset=0&kinds=alert,command,state&from=1796795200000"},
        {"severities sorted", filterWith([](auto& f) {
             f.severities = {"serious", "critical"};
         }),
         0,
         "/api/app/events?limit=50&offset=0&kinds=alert,state,command&severities=critical,serious&from=1796795200000"},
        // A comma inside one value is escaped, so it cannot split the list.
        {"comma inside a kind", filterWith([](auto& f) {
             f.kinds = {"a,b", "c&d"};
         }),
         0, "/api/app/events?limit=50&offset=0&kinds=a%2Cb,c%26d&from=1796795200000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eventFeedPath(c.filter, c.offset, kNowMs), c.path);
    }
}

class AlertsCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(login(api_, *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    void TearDown() override { closePooledConnections(); }

    test::TestHome home_;
    test::DevServer server_;
    API api_ = API::main();
};

TEST_F(AlertsCallsTest, TheServerReceivesTheQueryAsBuilt) {
    const auto filter = filterWith([](auto& f) {
        f.query = "tyre & pressure";
        f.vin = "5YJ3E7EB2NF000001";
        f.severities = {"warning"};
    });
    fetchEventFeed(api_, filter, 50, kNowMs);
    const Json seen = server_.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["path"], "/api/app/events");
    EXPECT_EQ(seen[0]["query"],
              "limit=50&offset=50&q=tyre%20%26%20pressure&vin=5YJ3E7EB2NF000001&kinds=alert,state,command"
              "&severities=warning&from=1796795200000");
}

TEST_F(AlertsCallsTest, PagesCoverTheHistoryOnceAndHonourTheFilters) {
    const auto all = filterWith([](auto& f) { f.range = "All"; });
    const auto first = fetchEventFeed(api_, all, 0, kNowMs);
    ASSERT_TRUE(first.total);
    EXPECT_GE(*first.total, 300);  // a long history, so that paging shows
    std::set<std::int64_t> ids;
    std::set<std::string> cars, kinds, severities;
    for (std::int64_t offset = 0; offset < *first.total; offset += EventFeedFilter::kPageSize) {
        const auto page = fetchEventFeed(api_, all, offset, kNowMs);
        for (const auto& event : *page.events) {
            EXPECT_TRUE(ids.insert(event.id).second) << event.id;
            cars.insert(event.vin.value_or(""));
            kinds.insert(event.kind.value_or(""));
            severities.insert(event.severity.value_or(""));
        }
    }
    EXPECT_EQ(std::int64_t(ids.size()), *first.total);
    EXPECT_EQ(cars.size(), 2u);
    EXPECT_EQ(kinds, (std::set<std::string>{"alert", "command", "state"}));
    EXPECT_EQ(severities, (std::set<std::string>{"critical", "info", "serious", "warning"}));

    const auto critical = fetchEventFeed(api_, filterWith([](auto& f) {
                                             f.range = "All";
                                             f.severities = {"critical"};
                                             f.query = "SENTRY";
                                         }),
                                         0, kNowMs);
    ASSERT_FALSE(critical.events->empty());
    for (const auto& event : *critical.events) {
        EXPECT_EQ(event.severity, "critical");
        EXPECT_EQ(event.name, "sentryAlert");
    }
}

TEST_F(AlertsCallsTest, RulesArriveWithDefinitionsValuesAndPlans) {
    const auto rules = fetchNotifyRules(api_);
    ASSERT_TRUE(rules.defs && rules.values && rules.plans);
    EXPECT_FALSE(rules.defs->empty());
    EXPECT_FALSE(rules.plans->empty());
    EXPECT_EQ(server_.requests()[0]["path"], "/api/app/rules");
}

}  // namespace
}  // namespace qv
