// The local server's samples hold no figure that contradicts another: the
// mail settings follow their own footnote, a module's number is whole, the capacity chart ends at the
// estimate beside it, a week's histories are physically possible, a sleeping
// car is cold and a range estimate is the energy left at its consumption, only a car configured for streaming says it
// streams, everyone who signs in is among the people, and the assistant answers from the car as it is.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cmath>
#include <set>

#include "support/SignedInServer.h"

namespace qv::test {
namespace {

constexpr const char* kCars[] = {"5YJ3E7EB2NF000001", "7SAYGDEE9PF000002"};

using SampleFiguresTest = SignedInServerTest;

// "Implicit TLS is port 465; turn it off for STARTTLS on 587."
TEST_F(SampleFiguresTest, TheMailSettingsFollowTheirFootnote) {
    const Json smtp = get("/api/app/settings")["smtp"];
    ASSERT_TRUE(smtp["port"].is_number());
    EXPECT_EQ(smtp.value("secure", false), smtp["port"].get<int>() == 465) << smtp.dump();
}

TEST_F(SampleFiguresTest, TheCapacityChartEndsAtTheEstimate) {
    for (const char* vin : kCars) {
        SCOPED_TRACE(vin);
        const Json report = get(std::string("/api/app/battery/") + vin);
        const Json& history = report["history"];
        if (!history.is_array() || history.empty()) continue;
        EXPECT_DOUBLE_EQ(history.back().value("kwh", 0.0), report.value("measuredKwh", -1.0));
    }
}

// A module's number names a module: its history holds whole numbers, never
// 0.4 or 2.4, and no spread between modules.
TEST_F(SampleFiguresTest, AModuleNumbersHistoryHoldsWholeNumbers) {
    const double to = double(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    for (const char* field : {"NumModuleTempMin", "NumModuleTempMax", "NumBrickVoltageMin"}) {
        SCOPED_TRACE(field);
        const Json history =
            get(std::string("/api/app/history?vin=") + kCars[0] + "&field=" + field +
                "&from=" + std::to_string(std::int64_t(to) - 86'400'000) + "&to=" + std::to_string(std::int64_t(to)));
        ASSERT_FALSE(history["points"].empty());
        for (const auto& point : history["points"]) {
            const double avg = point.value("avg", -1.0);
            EXPECT_GE(avg, 1);
            EXPECT_EQ(avg, std::round(avg));
            EXPECT_EQ(point.value("min", -1.0), avg);
            EXPECT_EQ(point.value("max", -1.0), avg);
        }
    }
}

// A week's graphs hold what a car can read: a car that does not charge drew
// no charging power at any time, a cell stays between 3 and 4.2 volts, a
// reading that cannot go below nothing never does, and the odometer only rises.
TEST_F(SampleFiguresTest, AWeeksHistoriesArePhysicallyPossible) {
    const auto to = std::int64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    struct Case {
        const char* field;
        double lowest;
        double highest;
        bool rising;
    };
    const Case cases[] = {
        {"ACChargingPower", 0, 0, false},   {"DCChargingPower", 0, 0, false},   {"ChargerVoltage", 0, 0, false},
        {"BrickVoltageMax", 3, 4.2, false}, {"BrickVoltageMin", 3, 4.2, false}, {"DiStatorTempR", 0, 200, false},
        {"VehicleSpeed", 0, 200, false},    {"Odometer", 0, 1e7, true},
    };
    for (const char* vin : kCars) {
        const Json latest = get(std::string("/api/app/latest/") + vin)["data"];
        for (const Case& c : cases) {
            if (!latest.contains(c.field)) continue;
            SCOPED_TRACE(std::string(vin) + " " + c.field);
            const Json history = get(std::string("/api/app/history?vin=") + vin + "&field=" + c.field +
                                     "&from=" + std::to_string(to - 7 * 86'400'000) + "&to=" + std::to_string(to));
            ASSERT_FALSE(history["points"].empty());
            double before = 0;
            for (const auto& point : history["points"]) {
                for (const char* key : {"min", "avg", "max"}) {
                    EXPECT_GE(point.value(key, -1.0), c.lowest) << point.dump();
                    EXPECT_LE(point.value(key, -1.0), c.highest) << point.dump();
                }
                if (c.rising) {
                    EXPECT_GE(point.value("avg", -1.0), before);
                }
                before = point.value("avg", -1.0);
            }
        }
    }
}

// Comet has slept at a cold 8 °C for hours: its drive unit is as cold as its
// cabin, and each car's range estimate is its energy left at its consumption.
TEST_F(SampleFiguresTest, EachCarsFiguresAgreeWithItsState) {
    const Json comet = get(std::string("/api/app/latest/") + kCars[1])["data"];
    const double cabin = comet["InsideTemp"].value("v", 0.0);
    for (const char* part : {"DiStatorTempR", "DiHeatsinkTR", "ModuleTempMax"})
        EXPECT_NEAR(comet[part].value("v", 100.0), cabin, 5) << part;
    for (const char* vin : kCars) {
        SCOPED_TRACE(vin);
        const Json report = get(std::string("/api/app/battery/") + vin);
        const double whPerMile = report["efficiency"].value("whPerMile", 0.0);
        ASSERT_GT(whPerMile, 0);
        EXPECT_NEAR(report.value("est_range", 0.0), report.value("energy_left_kwh", 0.0) * 1000 / whPerMile, 1);
        EXPECT_NEAR(report.value("fullRange", 0.0), report.value("measuredKwh", 0.0) * 1000 / whPerMile, 1);
    }
}

TEST_F(SampleFiguresTest, OnlyACarConfiguredForStreamingSaysItStreams) {
    const Json telemetry = get("/api/app/telemetry/status");
    for (const auto& car : get("/api/app/summary")["vehicles"]) {
        const std::string vin = car.value("vin", "");
        SCOPED_TRACE(vin);
        for (const auto& streamed : telemetry["vins"]) {
            if (streamed.value("vin", "") != vin) continue;
            const bool configured = streamed["config"]["data"].value("present", false);
            EXPECT_EQ(car.value("streaming_set", false), configured);
            if (car.value("streaming", false)) {
                EXPECT_TRUE(streamed.value("key_paired", false));
            }
        }
    }
}

TEST_F(SampleFiguresTest, EveryoneWhoSignsInIsAmongThePeople) {
    std::set<std::string> emails;
    std::set<std::int64_t> ids;
    const Json users = get("/api/admin/users")["users"];
    for (const auto& user : users) {
        emails.insert(user.value("email", ""));
        ids.insert(user.value("id", std::int64_t{0}));
    }
    EXPECT_EQ(ids.size(), users.size()) << "each has an id of its own";
    EXPECT_TRUE(emails.count(server_.email())) << "the sample account";
    EXPECT_TRUE(emails.count("member@quorvel.test")) << "the member without administrator rights";
}

TEST_F(SampleFiguresTest, TheAssistantAnswersFromTheCarAsItIs) {
    for (const char* vin : kCars) {
        SCOPED_TRACE(vin);
        const Json driving = get(std::string("/api/app/driving/") + vin);
        const Json answer = post("/api/app/ai/chat",
                                 Json{{"vin", vin},
                                      {"caps", Json::array({"choices"})},
                                      {"tz", "UTC"},
                                      {"history", Json::array({Json{{"role", "user"}, {"content", "How is it?"}}})}});
        const std::string text = answer.value("text", "");
        const long soc = std::lround(driving.value("soc", -1.0));
        EXPECT_NE(text.find(std::to_string(soc) + "%"), std::string::npos) << text;
        const bool drives = driving.value("driving", false);
        EXPECT_EQ(text.find("Driving") != std::string::npos, drives) << text;
        EXPECT_EQ(text.find("Parked") != std::string::npos, !drives) << text;
    }
}

}  // namespace
}  // namespace qv::test
