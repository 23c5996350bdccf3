// The copies the model keeps of what it fetched, against the local server:
// the car list, the widget reading and the battery report with its stamp,
// none after a failed fetch, and none for a session that ended meanwhile.

#include <gtest/gtest.h>

#include "app/model/CarCopies.h"
#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/SessionCalls.h"
#include "core/store/CacheFiles.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app {
namespace {

constexpr const char* kCar = "5YJ3E7EB2NF000001";

class CarCopiesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(login(api_, *Url::parse(server_.url()), server_.email(), server_.password())); }
    void TearDown() override { closePooledConnections(); }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    API api_ = API::main();
};

TEST_F(CarCopiesTest, CarListLatestAndBatteryLeaveTheirCopies) {
    const auto summary = fetchAndKeepSummary(api_);
    EXPECT_EQ(decode<Summary>(*cachefiles::read("summary")), summary);

    const double before = nowSince1970();
    const auto latest = fetchAndKeepLatest(api_, kCar);
    const auto reading = store::widgetReading(kCar);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->latest, latest);
    EXPECT_GE(reading->fetchedAt + store::kSecondsFrom1970To2001, before - 1);
    EXPECT_LE(reading->fetchedAt + store::kSecondsFrom1970To2001, nowSince1970() + 1);

    const auto battery = fetchAndKeepBattery(api_, kCar);
    EXPECT_EQ(decode<BatteryHealth>(*cachefiles::read(std::string("battery.") + kCar)), battery);
    const auto stamped = Store::batteryFetchedAt(kCar);
    ASSERT_TRUE(stamped);
    EXPECT_GE(*stamped, before - 1);

    // A failed fetch leaves the last good copy and its stamp alone.
    const auto copy = cachefiles::read(std::string("battery.") + kCar);
    server_.fault({{"path", std::string("/api/app/battery/") + kCar},
                   {"mode", "status"},
                   {"status", 503},
                   {"body", R"({"ok":false,"error":"busy"})"},
                   {"count", 1}});
    EXPECT_THROW(fetchAndKeepBattery(api_, kCar), APIError);
    EXPECT_EQ(cachefiles::read(std::string("battery.") + kCar), copy);
    EXPECT_EQ(Store::batteryFetchedAt(kCar), stamped);
}

TEST_F(CarCopiesTest, AnAnswerThatOutlivedItsSessionIsNotKept) {
    // The answer signs the member out: it belongs to no one any more.
    server_.fault({{"path", "/api/app/summary"}, {"mode", "expired-cookie"}, {"count", 1}});
    fetchAndKeepSummary(api_);
    EXPECT_FALSE(cachefiles::read("summary"));
}

}  // namespace
}  // namespace qv::app
