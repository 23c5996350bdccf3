// The period routes as the local server receives the request and answers it.

#include <gtest/gtest.h>

#include <chrono>

#include "core/http/HttpTransport.h"
#include "core/model/DriveDetail.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/MapCalls.h"
#include "core/net/SessionCalls.h"
#include "core/net/TripCalls.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

constexpr const char* kMapCallsTestCar = "5YJ3E7EB2NF000001";

TEST(PeriodRoutesPath, EncodesEveryValueAndLeavesConsumptionOut) {
    EXPECT_EQ(periodRoutesPath(kMapCallsTestCar, 1000.9, 2000.2, 0, std::nullopt),
              std::string("/api/app/drives/routes?vin=") + kMapCallsTestCar + "&from=1000&to=2000&offset=0");
    EXPECT_EQ(
        periodRoutesPath(kMapCallsTestCar, -1500.7, 2000, 50, std::string("speed")),
        std::string("/api/app/drives/routes?vin=") + kMapCallsTestCar + "&from=-1500&to=2000&offset=50&metric=speed");
    EXPECT_EQ(periodRoutesPath(kMapCallsTestCar, 0, 1, 0, std::string("a&b=c")),
              std::string("/api/app/drives/routes?vin=") + kMapCallsTestCar + "&from=0&to=1&offset=0&metric=a%26b%3Dc");
    EXPECT_THROW(periodRoutesPath("VIN&x=1", 0, 1, 0, std::nullopt), APIError);
}

class MapCallsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(login(api_, *Url::parse(server_.url()), server_.email(), server_.password())); }
    void TearDown() override { closePooledConnections(); }
    static double nowMs() {
        return double(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    }
    test::TestHome home_;
    test::DevServer server_{{"--drive-year"}};
    API api_ = API::main();
};

TEST_F(MapCallsTest, PagesOfRealisticTracks) {
    const double to = nowMs(), from = to - 30 * 86'400'000.0;
    const auto first = fetchPeriodRoutesPage(api_, kMapCallsTestCar, from, to, 0, std::nullopt);
    ASSERT_FALSE(first.routes.empty());
    ASSERT_TRUE(first.nextOffset);
    std::size_t positions = 0;
    for (const auto& segment : first.routes.front().segments) positions += segment.size();
    EXPECT_GT(positions, 150u);
    EXPECT_TRUE(first.routes.front().segments.front().front().whPerKm);
    EXPECT_FALSE(first.routes.front().segments.front().front().value);

    const auto next = fetchPeriodRoutesPage(api_, kMapCallsTestCar, from, to, *first.nextOffset, std::string("soc"));
    ASSERT_FALSE(next.routes.empty());
    EXPECT_NE(next.routes.front().id, first.routes.front().id);
    EXPECT_TRUE(next.routes.front().segments.front().front().value);
    EXPECT_EQ(server_.requests().back()["query"],
              std::string("vin=") + kMapCallsTestCar + "&from=" + std::to_string(std::int64_t(from)) + "&to=" +
                  std::to_string(std::int64_t(to)) + "&offset=" + std::to_string(*first.nextOffset) + "&metric=soc");

    const auto detail = fetchDrive(api_, first.routes.front().id, false);
    ASSERT_TRUE(detail.points);
    EXPECT_GT(detail.points->size(), 500u);  // one position a second
}

}  // namespace
}  // namespace qv
