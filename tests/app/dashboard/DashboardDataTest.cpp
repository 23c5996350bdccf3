// The dashboard's side data: its three parts, what a failing part falls back
// on, and the cache against the local server.

#include <gtest/gtest.h>

#include "app/model/ModelFixture.h"
#include "app/model/Tasks.h"
#include "app/services/DashboardData.h"
#include "core/cache/ResponseCache.h"
#include "core/net/APIError.h"
#include "core/task/Cancellation.h"

namespace qv::app {
namespace {

using test::kComet;
using test::kNova;
using Spark = DashboardData::Spark;

SideData previousOf(const std::string& vin) {
    SideData data;
    data.vin = vin;
    data.spark["BatteryLevel"] = {SparkPoint{1, 50}};
    data.charges.resize(2);
    data.drives.resize(3);
    return data;
}

std::exception_ptr failure() { return std::make_exception_ptr(std::runtime_error("down")); }

TEST(DashboardDataCombine, AFailedPartKeepsThatPartOfTheSameCar) {
    DashboardData::Part<Spark> spark{std::nullopt, failure()};
    DashboardData::Part<std::vector<ChargeSession>> charges{std::vector<ChargeSession>(1), nullptr};
    DashboardData::Part<std::vector<Drive>> drives{std::vector<Drive>{}, nullptr};
    const SideData out = DashboardData::combine(kNova, spark, charges, drives, previousOf(kNova));
    EXPECT_EQ(out.vin, kNova);
    EXPECT_EQ(out.spark.size(), 1u) << "the failed spark keeps the previous series";
    EXPECT_EQ(out.charges.size(), 1u);
    EXPECT_TRUE(out.drives.empty()) << "an empty answer is an answer";

    const SideData other = DashboardData::combine(kNova, spark, charges, drives, previousOf(kComet));
    EXPECT_TRUE(other.spark.empty()) << "another car's rows never stand in";
}

TEST(DashboardDataCombine, AllFailingOrACancellationIsNoValue) {
    DashboardData::Part<Spark> spark{std::nullopt, failure()};
    DashboardData::Part<std::vector<ChargeSession>> charges{std::nullopt, failure()};
    DashboardData::Part<std::vector<Drive>> drives{std::nullopt, failure()};
    EXPECT_THROW(DashboardData::combine(kNova, spark, charges, drives, previousOf(kNova)), std::runtime_error);

    DashboardData::Part<std::vector<Drive>> cancelled{std::nullopt, std::make_exception_ptr(Cancelled())};
    DashboardData::Part<Spark> fine{Spark{}, nullptr};
    DashboardData::Part<std::vector<ChargeSession>> fineCharges{std::vector<ChargeSession>{}, nullptr};
    EXPECT_THROW(DashboardData::combine(kNova, fine, fineCharges, cancelled, std::nullopt), Cancelled);
}

class DashboardDataServer : public test::ModelFixture {
protected:
    // Runs a cache-first load on a worker, as the page does; the values it delivered.
    std::vector<SideData> load(bool force) {
        std::vector<SideData> delivered;
        std::mutex mutex;
        bool done = false;
        TaskRunner runner(model_.get());
        runner.start(
            [&] {
                DashboardData::load(kNova, force, 1'797'445'065'000, [&](const SideData& value) {
                    std::lock_guard lock(mutex);
                    delivered.push_back(value);
                });
            },
            [&] { done = true; }, [&](std::exception_ptr) { done = true; });
        EXPECT_TRUE(qv::test::waitUntil([&] { return done; }, 10000));
        return delivered;
    }
    int sideRequests() const {
        int count = 0;
        for (const auto& path : paths())
            if (path == "GET /api/app/spark" || path == "GET /api/app/charging" || path == "GET /api/app/drives")
                ++count;
        return count;
    }
};

TEST_F(DashboardDataServer, LoadsTheThreePartsOfTheSelectedCar) {
    signIn();
    const auto delivered = load(false);
    ASSERT_EQ(delivered.size(), 1u);
    const SideData& data = delivered.back();
    EXPECT_EQ(data.vin, kNova);
    EXPECT_EQ(data.spark.size(), DashboardData::kSparkSignals.size());
    EXPECT_FALSE(data.charges.empty());
    EXPECT_FALSE(data.drives.empty());
    for (const auto& drive : data.drives) EXPECT_EQ(drive.vin, kNova);

    server_.clearRequests();
    load(false);
    EXPECT_EQ(sideRequests(), 0) << "within a minute the cached value serves";
    load(true);
    EXPECT_GE(sideRequests(), 3) << "a forced load asks again";
}

TEST_F(DashboardDataServer, ASparkFailureKeepsTheCachedSeries) {
    signIn();
    const SideData first = load(false).back();
    server_.fault(Json{{"path", "/api/app/spark"}, {"mode", "status"}, {"status", 503}});
    const SideData second = load(true).back();
    EXPECT_EQ(second.spark, first.spark) << "the failed part reuses the previous value";
    EXPECT_EQ(second.charges, first.charges);
}

TEST_F(DashboardDataServer, WhenEveryPartFailsTheCacheKeepsItsValue) {
    signIn();
    const SideData first = load(false).back();
    server_.fault(Json{{"path", "/api/app/*"}, {"mode", "status"}, {"status", 500}});
    const auto delivered = load(true);
    ASSERT_EQ(delivered.size(), 1u) << "only the cached value, never an empty one";
    EXPECT_EQ(delivered[0], first);
    server_.clearFaults();
    const auto again = load(false);
    ASSERT_FALSE(again.empty());
    EXPECT_FALSE(again[0].charges.empty()) << "nothing empty was stored";
}

}  // namespace
}  // namespace qv::app
