// One load run of the graphs page against a stand-in for the cache: what it
// asks for and in which order, what it hands on, and what it reports when a
// part fails.

#include <gtest/gtest.h>

#include <set>

#include "app/services/GraphHistoryLoad.h"

namespace qv::app::test {
namespace {

// Records each load as "<key> max=<age>[ force]" and answers from its tables;
// a key in `failing` fails after handing over what it knows.
class FakeGraphCache final : public GraphCacheGate {
public:
    std::vector<std::string> log;
    std::vector<GraphHistoryQuery> queries;
    std::set<std::string> failing;
    std::map<std::string, HistoryResponse> histories;

    CachedLoad catalog(const std::string& key, double maxAge, bool force, const std::string&,
                       const std::function<void(const FieldsCatalog&)>& deliver) override {
        note(key, maxAge, force);
        deliver(FieldsCatalog{});
        return outcome(key);
    }
    CachedLoad states(const std::string& key, double maxAge, bool force, const std::string&, const fields::Window&,
                      const std::function<void(const StateHistoryResponse&)>& deliver) override {
        note(key, maxAge, force);
        deliver(StateHistoryResponse{});
        return outcome(key);
    }
    CachedLoad history(const std::string& key, double maxAge, bool force, const GraphHistoryQuery& query,
                       const std::function<void(const HistoryResponse&)>& deliver) override {
        note(key, maxAge, force);
        queries.push_back(query);
        if (const auto found = histories.find(query.field); found != histories.end()) deliver(found->second);
        return outcome(key);
    }

private:
    void note(const std::string& key, double maxAge, bool force) {
        log.push_back(key + " max=" + std::to_string(int(maxAge)) + (force ? " force" : ""));
    }
    CachedLoad outcome(const std::string& key) const {
        CachedLoad load;
        if (failing.contains(key)) load.error = std::make_exception_ptr(std::runtime_error("offline"));
        return load;
    }
};

std::string label(const std::string& field) { return "label of " + field; }

GraphLoadPlan plan(bool force, bool needCatalog) {
    return {"VIN", force, needCatalog, {1000, 2000}, "24h", 60000, {"BatteryLevel", "OutsideTemp"}};
}

TEST(GraphLoadRun, AsksOneAfterAnotherInThePagesOrder) {
    FakeGraphCache cache;
    std::vector<std::string> delivered;
    GraphDeliveries deliveries{[&](const FieldsCatalog&) { delivered.push_back("catalog"); },
                               [&](const StateHistoryResponse&) { delivered.push_back("states"); },
                               [&](const std::string& field, const HistoryResponse&) { delivered.push_back(field); }};
    cache.histories["OutsideTemp"] = HistoryResponse{};
    const auto outcome = runGraphLoad(plan(false, true), cache, deliveries, label);
    EXPECT_EQ(cache.log, (std::vector<std::string>{"fields|VIN max=600", "states|VIN|24h max=60",
                                                   "history|VIN|BatteryLevel|24h|60000 max=60",
                                                   "history|VIN|OutsideTemp|24h|60000 max=60"}));
    EXPECT_EQ(delivered, (std::vector<std::string>{"catalog", "states", "OutsideTemp"}));
    EXPECT_EQ(cache.queries.front(), (GraphHistoryQuery{"VIN", "BatteryLevel", {1000, 2000}, 60000}));
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_FALSE(outcome.firstError);
}

TEST(GraphLoadRun, ARefreshForcesEverythingButAKnownCatalogue) {
    FakeGraphCache cache;
    GraphDeliveries deliveries{[](const FieldsCatalog&) {}, [](const StateHistoryResponse&) {},
                               [](const std::string&, const HistoryResponse&) {}};
    runGraphLoad(plan(true, false), cache, deliveries, label);
    EXPECT_EQ(cache.log, (std::vector<std::string>{"states|VIN|24h max=60 force",
                                                   "history|VIN|BatteryLevel|24h|60000 max=60 force",
                                                   "history|VIN|OutsideTemp|24h|60000 max=60 force"}));
}

TEST(GraphLoadRun, AFailedPartIsNamedAndTheRestStillLoads) {
    FakeGraphCache cache;
    cache.failing = {"states|VIN|24h", "history|VIN|BatteryLevel|24h|60000"};
    GraphDeliveries deliveries{[](const FieldsCatalog&) {}, [](const StateHistoryResponse&) {},
                               [](const std::string&, const HistoryResponse&) {}};
    const auto outcome = runGraphLoad(plan(false, false), cache, deliveries, label);
    EXPECT_EQ(cache.log.size(), 3u);
    EXPECT_EQ(outcome.failed, (std::vector<std::string>{"the state history", "label of BatteryLevel"}));
    ASSERT_TRUE(outcome.firstError);
    EXPECT_TRUE(outcome.statesError);
    EXPECT_FALSE(outcome.catalogError);
    ASSERT_EQ(outcome.fieldErrors.size(), 1u) << "each field's failure, for its own chart";
    EXPECT_TRUE(outcome.fieldErrors.contains("BatteryLevel"));
}

TEST(GraphLoadRun, TryingOneFieldAgainAsksForItAlone) {
    FakeGraphCache cache;
    GraphDeliveries deliveries{[](const FieldsCatalog&) {}, [](const StateHistoryResponse&) {},
                               [](const std::string&, const HistoryResponse&) {}};
    GraphLoadPlan again{"VIN", true, false, {1000, 2000}, "24h", 60000, {"OutsideTemp"}};
    again.needStates = false;
    runGraphLoad(again, cache, deliveries, label);
    EXPECT_EQ(cache.log, (std::vector<std::string>{"history|VIN|OutsideTemp|24h|60000 max=60 force"}));
}

}  // namespace
}  // namespace qv::app::test
