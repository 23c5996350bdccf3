// The local server's year of drives: pages of the whole year, trips among
// them, and trip changes that the log records for the next read.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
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

// A car's battery goes from drive to drive as a real one does: within a day
// none starts above the level the one before left (only a night at home
// tops it up), and a drive that did not report its energy dropped its level far
// enough for the levels to tell it (a short hop never reads 0 kWh).
TEST_F(DriveLogTest, EachCarsBatteryFollowsFromDriveToDrive) {
    constexpr double kSameDayGapMs = 6 * 3'600'000.0;
    int withoutEnergy = 0;
    for (const std::string car : {"5YJ3E7EB2NF000001", "7SAYGDEE9PF000002"}) {
        SCOPED_TRACE(car);
        auto drives = fetchDrives(api_, car, nowMs() - 60 * 86'400'000.0, nowMs());
        ASSERT_GT(drives.size(), 40u);
        std::sort(drives.begin(), drives.end(),
                  [](const Drive& a, const Drive& b) { return a.started_at.value_or(0) < b.started_at.value_or(0); });
        for (std::size_t i = 0; i < drives.size(); ++i) {
            const Drive& drive = drives[i];
            // Only the newest, under way, has not arrived yet.
            const bool underWay = i + 1 == drives.size() && !drive.end_place;
            ASSERT_TRUE(drive.soc_start && drive.soc_end && drive.started_at && (drive.ended_at || underWay))
                << drive.id;
            EXPECT_LE(*drive.soc_end, *drive.soc_start) << drive.id;
            if (!drive.kwh) {
                ++withoutEnergy;
                EXPECT_GE(*drive.soc_start - *drive.soc_end, 3) << drive.id << ": its levels tell no energy";
            }
            if (i == 0) continue;
            const Drive& before = drives[i - 1];
            if (before.ended_at && *drive.started_at - *before.ended_at < kSameDayGapMs) {
                EXPECT_LE(*drive.soc_start, *before.soc_end) << drive.id << " after " << before.id;
            }
        }
    }
    EXPECT_GT(withoutEnergy, 0) << "some drives still read their energy from the levels";
}

// The log runs up to now: the sample car's drive under way is listed from
// the moment it left Park, newest first, without an arrival, and every drive before it had ended
// before it began; the other car's day has drives by its evening. Later, on
// the server's clock, the drive has arrived where it went and the next one
// is listed above it.
TEST_F(DriveLogTest, TheLogRunsUpToTheDriveUnderWay) {
    constexpr double kHourMs = 3'600'000.0;
    const std::string nova = "5YJ3E7EB2NF000001";
    auto drives = fetchDrives(api_, nova, nowMs() - 7 * 24 * kHourMs, nowMs());
    ASSERT_GE(drives.size(), 2u);
    const Drive underWay = drives.front();
    EXPECT_FALSE(underWay.end_place) << "not arrived yet";
    EXPECT_FALSE(underWay.ended_at) << "not arrived yet";
    EXPECT_EQ(underWay.start_place, "Home");
    EXPECT_GT(underWay.started_at.value_or(0), nowMs() - kHourMs);
    for (std::size_t i = 1; i < drives.size(); ++i)
        EXPECT_LT(drives[i].ended_at.value_or(0), underWay.started_at.value_or(0) - 0.25 * kHourMs) << drives[i].id;
    const auto comet = fetchDrives(api_, std::string("7SAYGDEE9PF000002"), nowMs() - 7 * 24 * kHourMs, nowMs());
    ASSERT_FALSE(comet.empty());
    // Every day has drives by its evening, and a night is shorter than this.
    EXPECT_GT(comet.front().ended_at.value_or(0), nowMs() - 22 * kHourMs);

    httplib::Client control("127.0.0.1", server_.port());
    ASSERT_EQ(control.Post("/__control/clock", R"({"advance_ms": 1500000})", "application/json")->status, 200);
    drives = fetchDrives(api_, nova, nowMs() - 7 * 24 * kHourMs, nowMs() + 2 * kHourMs);
    ASSERT_GE(drives.size(), 3u);
    EXPECT_EQ(drives[1].id, underWay.id);
    EXPECT_EQ(drives[1].end_place, "Tempelhofer Feld");
    EXPECT_EQ(drives[0].start_place, "Tempelhofer Feld");
    EXPECT_GE(drives[0].started_at.value_or(0), drives[1].ended_at.value_or(0));
    EXPECT_GT(drives[1].distance.value_or(0), underWay.distance.value_or(0));
    EXPECT_TRUE(fetchDrive(api_, drives[1].id, true).points) << "the drive's own samples";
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
