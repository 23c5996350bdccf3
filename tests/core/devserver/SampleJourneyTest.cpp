// An hour of the local server's sample drive, on its own clock: the car
// moves along its route at its speed, arrives, parks and drives on, and
// every answer tells one physically possible moment. Distance grows by what
// the speed covers, what is left falls, the arrival holds, the heading is the
// way the car moves, no power is negative but while the car brakes, and the
// battery never rises, in the readings nor in its history (nothing charges).
// Traffic makes every drive its own: its fastest moment and its peak drain
// come during it, where the road allows them, and no two drives of the route
// are alike; a drive under way is listed without an arrival.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "support/SignedInServer.h"

namespace qv::test {
namespace sample_journey_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr double kStepMs = 10'000;  // the reading gap
constexpr double kHourMs = 3'600'000;
constexpr double kMsPerHour = 3'600'000;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDayMs = 86'400'000;
constexpr double kMilesInAKm = 0.621371;

double number(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_number() ? object[key].get<double>() : 0;
}

double reading(const Json& latest, const char* name) { return number(latest["data"][name], "v"); }

double degrees(double radians) { return radians * 180 / kPi; }

// Which way the car went from `a` to `b`, 0 north, clockwise.
double bearing(const Json& a, const Json& b) {
    const double from = number(a, "latitude") * kPi / 180;
    const double to = number(b, "latitude") * kPi / 180;
    const double across = (number(b, "longitude") - number(a, "longitude")) * kPi / 180;
    const double angle =
        degrees(std::atan2(std::sin(across) * std::cos(to),
                           std::cos(from) * std::sin(to) - std::sin(from) * std::cos(to) * std::cos(across)));
    return std::fmod(angle + 360, 360);
}

double metresBetween(const Json& a, const Json& b) {
    const double x =
        (number(b, "longitude") - number(a, "longitude")) * kPi / 180 * std::cos(number(a, "latitude") * kPi / 180);
    const double y = (number(b, "latitude") - number(a, "latitude")) * kPi / 180;
    return 6'371'000 * std::hypot(x, y);
}

double angleBetween(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360);
    return std::min(d, 360 - d);
}

struct Moment {
    Json driving;
    Json latest;
    Json car;      // the car list's entry
    Json battery;  // the battery report
};

// What a drive reported after its first kilometre and at its last reading.
struct Followed {
    bool fromItsStart = false;
    std::optional<double> topAfterAKm, peakAfterAKm;
    double top = 0, peak = 0;
};

class SampleJourneyTest : public SignedInServerTest {
protected:
    // The drive log runs up to now, so that it lists the journey's drives.
    SampleJourneyTest() : SignedInServerTest({"--drive-year"}) {}

    Moment moment() {
        Moment m{get(std::string("/api/app/driving/") + kNova),
                 get(std::string("/api/app/latest/") + kNova),
                 {},
                 get(std::string("/api/app/battery/") + kNova)};
        const Json summary = get("/api/app/summary");
        for (const auto& car : summary["vehicles"])
            if (car.value("vin", "") == kNova) m.car = car;
        return m;
    }

    // Every drive the list has of the car in the day around the server's now, newest first.
    std::vector<Json> listedDrives(double nowMs) {
        std::vector<Json> rows;
        std::optional<int> offset = 0;
        while (offset) {
            const Json page = get(
                "/api/app/drives?vin=" + std::string(kNova) + "&from=" + std::to_string(std::int64_t(nowMs - kDayMs)) +
                "&to=" + std::to_string(std::int64_t(nowMs + kDayMs)) + "&offset=" + std::to_string(*offset));
            for (const auto& row : page.value("drives", Json::array())) rows.push_back(row);
            offset = page.contains("nextOffset") ? std::optional(page["nextOffset"].get<int>()) : std::nullopt;
        }
        return rows;
    }

    // The charge over the day up to the server's now, oldest first.
    std::vector<double> chargeHistory(double nowMs) {
        const Json answer = get("/api/app/history?vin=" + std::string(kNova) +
                                "&field=BatteryLevel&from=" + std::to_string(std::int64_t(nowMs - kDayMs)) +
                                "&to=" + std::to_string(std::int64_t(nowMs)) + "&buckets=96");
        std::vector<double> levels;
        for (const auto& point : answer.value("points", Json::array())) levels.push_back(number(point, "avg"));
        return levels;
    }

    // Without a charge the level never rises over the day, and it ends at the car's own.
    void expectChargeNeverRose(const Moment& m) {
        const auto levels = chargeHistory(number(m.driving, "lastReadAt"));
        ASSERT_FALSE(levels.empty());
        for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_LE(levels[i], levels[i - 1]) << "bucket " << i;
        EXPECT_NEAR(levels.back(), number(m.driving, "soc"), 0.5);
    }

    // The newest listed drive is the one under way: it has not arrived.
    void expectUnderWayListedWithoutArrival(const Moment& m) {
        const auto rows = listedDrives(number(m.driving, "lastReadAt"));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(number(rows.front(), "id"), number(m.driving["drive"], "id"));
        EXPECT_FALSE(rows.front().contains("ended_at")) << rows.front().dump();
        EXPECT_FALSE(rows.front().contains("end_place")) << rows.front().dump();
    }

    void advance(double ms) {
        const auto answer = client_.Post("/__control/clock", dumpJson(Json{{"advance_ms", ms}}), "application/json");
        ASSERT_TRUE(answer && answer->status == 200);
    }
};

// One moment, as every answer tells it.
void expectOneMoment(const Moment& m) {
    const Json& d = m.driving;
    EXPECT_EQ(reading(m.latest, "VehicleSpeed"), number(d, "speed"));
    EXPECT_EQ(reading(m.latest, "GpsHeading"), number(d, "heading"));
    EXPECT_EQ(number(m.car, "heading"), number(d, "heading"));
    EXPECT_EQ(reading(m.latest, "BatteryLevel"), number(d, "soc"));
    EXPECT_EQ(m.latest["data"]["Location"]["v"]["latitude"], d["location"]["latitude"]);
    EXPECT_EQ(m.car["location"]["longitude"], d["location"]["longitude"]);
    EXPECT_EQ(m.latest["data"]["Gear"]["v"], d["gear"]);
    // Nothing charges, and what the pack gives is what the car draws.
    for (const char* charging : {"ACChargingPower", "DCChargingPower", "ChargerVoltage", "ChargerActualCurrent"})
        EXPECT_EQ(reading(m.latest, charging), 0) << charging;
    const double packKw = reading(m.latest, "PackVoltage") * reading(m.latest, "PackCurrent") / -1000;
    EXPECT_NEAR(packKw, reading(m.latest, "DrivePower"), 0.15);
    // The server's range estimate is the energy left at the consumption it names.
    const Json& battery = m.battery;
    EXPECT_NEAR(number(battery, "energy_left_kwh"), number(battery, "measuredKwh") * number(d, "soc") / 100, 0.5);
    EXPECT_NEAR(number(battery, "est_range"),
                number(battery, "energy_left_kwh") * 1000 / number(battery["efficiency"], "whPerMile"), 1);
}

TEST_F(SampleJourneyTest, AnHourOfTheSampleDriveStaysPhysicallyPossible) {
    Moment before = moment();
    ASSERT_TRUE(before.driving.value("driving", false)) << "a newcomer finds the car on a drive";
    expectOneMoment(before);
    expectChargeNeverRose(before);
    expectUnderWayListedWithoutArrival(before);
    std::set<double> drives{number(before.driving["drive"], "id")};
    std::map<double, Followed> followed;
    int arrivals = 0;
    const double startOdometer = reading(before.latest, "Odometer");
    double driven = 0;  // miles, by the drives' own distances
    for (double elapsed = kStepMs; elapsed <= kHourMs; elapsed += kStepMs) {
        advance(kStepMs);
        const Moment now = moment();
        SCOPED_TRACE(testing::Message() << (elapsed / 60'000) << " min in: " << now.driving.dump());
        expectOneMoment(now);
        const Json& a = before.driving;
        const Json& b = now.driving;
        // A step is one reading gap, or two when the real clock crossed one meanwhile.
        const double hours = (number(b, "lastReadAt") - number(a, "lastReadAt")) / kMsPerHour;
        ASSERT_GE(hours * kMsPerHour, kStepMs);
        // The battery never rises: braking only slows its fall.
        const bool braked = number(a, "power") < 0 || number(b, "power") < 0;
        EXPECT_LE(number(b, "soc"), number(a, "soc"));
        EXPECT_LE(reading(now.latest, "BatteryLevel"), reading(before.latest, "BatteryLevel"));
        EXPECT_GE(reading(now.latest, "Odometer"), reading(before.latest, "Odometer"));
        // Power below nothing only while the car brakes.
        if (number(a, "power") < 0) {
            EXPECT_LT(number(b, "speed"), number(a, "speed"));
        }
        if (!b.value("driving", false)) {
            EXPECT_EQ(number(b, "speed"), 0);
            EXPECT_EQ(number(b, "power"), 0);
            EXPECT_FALSE(b.contains("destination"));
        }
        const bool sameDrive = a.value("driving", false) && b.value("driving", false) &&
                               number(a["drive"], "id") == number(b["drive"], "id");
        if (a.value("driving", false) && !b.value("driving", false)) {
            ++arrivals;
            // The drive ended where it was going.
            EXPECT_LT(number(a["destination"], "distance"), 0.15);
            EXPECT_LT(metresBetween(b["location"], Json{{"latitude", number(a["destination"], "lat")},
                                                        {"longitude", number(a["destination"], "lon")}}),
                      30);
            driven += number(a["destination"], "distance");
        }
        if (b.value("driving", false) && !sameDrive) {
            EXPECT_TRUE(drives.insert(number(b["drive"], "id")).second) << "a new drive is a new one";
            EXPECT_LE(number(b["drive"], "distance"), 0.1);
            driven += number(b["drive"], "distance");
            followed[number(b["drive"], "id")].fromItsStart = true;
            expectUnderWayListedWithoutArrival(now);
        }
        if (b.value("driving", false)) {
            // The drive's figures so far hold what the car does now.
            Followed& drive = followed[number(b["drive"], "id")];
            drive.top = number(b["drive"], "maxSpeed");
            drive.peak = number(b["peak"], "drainKw");
            // The drive's figures have one decimal, the car's two.
            EXPECT_GE(drive.top, number(b, "speed") - 0.05);
            EXPECT_GE(drive.peak, number(b, "power") - 0.05);
            if (!drive.topAfterAKm && number(b["drive"], "distance") >= kMilesInAKm) {
                drive.topAfterAKm = drive.top;
                drive.peakAfterAKm = drive.peak;
            }
        }
        if (sameDrive) {
            const double covered = number(b["drive"], "distance") - number(a["drive"], "distance");
            const double bySpeed = (number(a, "speed") + number(b, "speed")) / 2 * hours;
            EXPECT_NEAR(covered, bySpeed, 0.01 + bySpeed * 0.1) << "the distance grows with the speed";
            driven += covered;
            const Json& to = b["destination"];
            EXPECT_LE(number(to, "distance"), number(a["destination"], "distance"));
            EXPECT_LE(number(to, "minutes"), number(a["destination"], "minutes"));
            EXPECT_NEAR(number(to, "distance") + number(b["drive"], "distance"),
                        number(a["destination"], "distance") + number(a["drive"], "distance"), 0.02)
                << "driven and left make one route";
            const double arrivalA = number(a, "lastReadAt") + number(a["destination"], "minutes") * 60'000;
            const double arrivalB = number(b, "lastReadAt") + number(to, "minutes") * 60'000;
            EXPECT_LT(std::abs(arrivalB - arrivalA), 60'000) << "the arrival holds";
            if (!braked) {
                EXPECT_GE(number(b, "usedKwh"), number(a, "usedKwh"));
            }
            EXPECT_EQ(number(b["drive"], "startedAt"), number(a["drive"], "startedAt"));
            // The compass heading is the way the car went (along one street).
            if (number(a, "heading") == number(b, "heading") && metresBetween(a["location"], b["location"]) > 30) {
                EXPECT_LT(angleBetween(bearing(a["location"], b["location"]), number(b, "heading")), 5);
            }
            const double minutes = (number(b, "lastReadAt") - number(b["drive"], "startedAt")) / 60'000;
            if (minutes > 2) {
                const double average = number(b["drive"], "distance") / (minutes / 60);
                EXPECT_GT(average, 20) << "a city drive's average";
                EXPECT_LE(average, number(b["drive"], "maxSpeed"));
            }
        }
        before = now;
    }
    EXPECT_GE(arrivals, 2) << "the drives end";
    EXPECT_GE(drives.size(), 3u) << "and the car drives on";
    EXPECT_NEAR(reading(before.latest, "Odometer") - startOdometer, driven, 0.2) << "the odometer counts every mile";
    expectChargeNeverRose(before);

    // The fastest moment and the peak drain of a drive come during it, where
    // the road allows them, not in its first kilometre.
    int seenWhole = 0;
    for (const auto& [id, drive] : followed) {
        if (!drive.fromItsStart || !drive.topAfterAKm) continue;
        SCOPED_TRACE(testing::Message() << "drive " << id);
        ++seenWhole;
        EXPECT_GT(drive.top, *drive.topAfterAKm);
        EXPECT_GT(drive.peak, *drive.peakAfterAKm);
    }
    EXPECT_GE(seenWhole, 2);

    // Traffic makes every drive of the route its own.
    std::vector<Json> arrived;
    for (const Json& row : listedDrives(number(before.driving, "lastReadAt")))
        if (drives.count(number(row, "id")) && row.contains("ended_at")) arrived.push_back(row);
    ASSERT_GE(arrived.size(), 2u);
    const auto figures = [](const Json& row) {
        return std::tuple(number(row, "ended_at") - number(row, "started_at"), number(row, "kwh"),
                          number(row, "max_speed"), number(row, "max_power"));
    };
    for (std::size_t i = 0; i < arrived.size(); ++i)
        for (std::size_t j = i + 1; j < arrived.size(); ++j)
            EXPECT_NE(figures(arrived[i]), figures(arrived[j])) << arrived[i].dump() << "\n" << arrived[j].dump();
}

}  // namespace sample_journey_test
}  // namespace qv::test
