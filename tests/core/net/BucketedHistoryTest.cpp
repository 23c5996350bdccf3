// One signal's bucketed history against a real quorvel-devserver: the query
// as the server received it (every value encoded), and the sample curve of a
// charging session.

#include <gtest/gtest.h>

#include "core/model/FieldHistory.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/FieldCalls.h"
#include "core/net/SessionCalls.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

constexpr const char* kCar = "5YJ3E7EB2NF000001";

class BucketedHistoryTest : public ::testing::Test {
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

TEST_F(BucketedHistoryTest, EveryQueryValueIsEncoded) {
    // "&", "+", "=" and spaces in a field cannot add or change an item.
    fetchBucketedHistory(api_, kCar, "A&vin=X+Y Z", 1797372000000.9, 1797386400000, 240);
    const Json seen = server_.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["target"], std::string("/api/app/history?vin=") + kCar +
                                     "&field=A%26vin%3DX%2BY%20Z&from=1797372000000&to=1797386400000&buckets=240");
    // A VIN that is not one is refused before anything is sent.
    EXPECT_THROW(fetchBucketedHistory(api_, "../x", "BatteryLevel", 0, 1, 240), APIError);
    EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(BucketedHistoryTest, SessionCurvesFollowTheKindOfCharger) {
    // The sample's home session of 16 Dec: AC power and the level, no DC power.
    const double from = 1797372000000;
    const double to = 1797386400000;
    const auto ac = fetchBucketedHistory(api_, kCar, "ACChargingPower", from, to, 240);
    const auto dc = fetchBucketedHistory(api_, kCar, "DCChargingPower", from, to, 240);
    const auto level = fetchBucketedHistory(api_, kCar, "BatteryLevel", from, to, 240);
    EXPECT_EQ(ac.kind, "numeric");
    ASSERT_TRUE(ac.points && level.points && dc.points);
    EXPECT_EQ(ac.points->size(), 240u);
    EXPECT_TRUE(dc.points->empty());
    EXPECT_NEAR(*level.points->front().avg, 41, 1);
    EXPECT_NEAR(*level.points->back().avg, 78, 1);
}

}  // namespace
}  // namespace qv
