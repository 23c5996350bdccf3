// The local server's year of drives: pages of the whole year, trips among
// them, and trip changes that the log records for the next read.

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "core/http/HttpTransport.h"
#include "core/model/Drive.h"
#include "core/model/DriveDetail.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/HistoryCalls.h"
#include "core/net/SessionCalls.h"
#include "core/net/TripCalls.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

class DriveLogTest : public ::testing::Test {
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

TEST_F(DriveLogTest, AYearOfBothCarsWithTrips) {
    const auto drives = fetchDrives(api_, std::nullopt, nowMs() - 366 * 86'400'000.0, nowMs());
    EXPECT_GT(drives.size(), 2000u);
    std::set<std::string> cars;
    std::set<double> trips;
    for (const auto& drive : drives) {
        cars.insert(drive.vin.value_or(""));
        if (drive.trip_id) trips.insert(*drive.trip_id);
    }
    EXPECT_EQ(cars.size(), 2u);
    EXPECT_GT(trips.size(), 20u);
    const auto detail = fetchDrive(api_, drives.front().id, true);
    ASSERT_TRUE(detail.points);
    EXPECT_GT(detail.points->size(), 10u);
}

TEST_F(DriveLogTest, TripChangesAreRecorded) {
    const std::string car = "5YJ3E7EB2NF000001";
    auto week = [&] { return fetchDrives(api_, car, nowMs() - 3 * 86'400'000.0, nowMs()); };
    auto drives = week();
    ASSERT_GE(drives.size(), 2u);
    const auto a = drives[drives.size() - 1].id;
    const auto b = drives[drives.size() - 2].id;
    mergeDrives(api_, {a, b}, "Errands");
    const auto tripOf = [&](std::int64_t id) -> std::optional<Drive> {
        for (const auto& drive : week())
            if (drive.id == id) return drive;
        return std::nullopt;
    };
    ASSERT_TRUE(tripOf(b)->trip_id);
    EXPECT_EQ(tripOf(a)->trip_id, tripOf(b)->trip_id);
    EXPECT_EQ(tripOf(b)->trip_name, "Errands");

    renameTrip(api_, a, "");
    EXPECT_EQ(tripOf(b)->trip_name, std::nullopt);
    splitTrip(api_, a);
    EXPECT_EQ(tripOf(b)->trip_id, std::nullopt);

    // A trip is one car's: the server refuses drives of two cars.
    const auto other = fetchDrives(api_, std::string("7SAYGDEE9PF000002"), nowMs() - 3 * 86'400'000.0, nowMs());
    ASSERT_FALSE(other.empty());
    EXPECT_THROW(mergeDrives(api_, {a, other.front().id}, std::nullopt), APIError);
}

}  // namespace
}  // namespace qv
