// The local server's sample cars tell one story: the car list, the latest
// readings, the driving record and the fleet status of a car name the same
// state, charge, firmware, moment and key, before and after a key check; the
// car list and the Anti Mold list name the same Anti Mold state after each
// start, switch and stop.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cmath>

#include "support/SignedInServer.h"

namespace qv::test {
namespace {

constexpr double kSameMomentMs = 5 * 60'000;

class SampleAgreementTest : public SignedInServerTest {
protected:
    Json car(const std::string& vin) {
        const Json summary = get("/api/app/summary");
        for (const auto& vehicle : summary["vehicles"])
            if (vehicle.value("vin", "") == vin) return vehicle;
        ADD_FAILURE() << vin << " is not in the car list";
        return Json::object();
    }

    // Every key state the server names for the car, by where it names it.
    std::map<std::string, Json> keyStates(const std::string& vin) {
        std::map<std::string, Json> states{{"car list", car(vin).value("key_paired", Json())}};
        const Json summary = get("/api/app/summary");
        for (const auto& setupCar : summary["tesla_setup"]["cars"])
            if (setupCar.value("vin", "") == vin) states["set-up state"] = setupCar.value("key_paired", Json());
        states["fleet status"] = get("/api/app/extras/" + vin)["fleet_status"]["data"].value("key_paired", Json());
        return states;
    }
};

double reading(const Json& latest, const char* name) {
    const auto& entry = latest["data"][name];
    return entry.is_object() && entry["v"].is_number() ? entry["v"].get<double>() : 0;
}

std::string readingText(const Json& latest, const char* name) {
    const auto& entry = latest["data"][name];
    return entry.is_object() && entry["v"].is_string() ? entry["v"].get<std::string>() : "";
}

double newestStamp(const Json& latest) {
    double newest = 0;
    for (const auto& [name, entry] : latest["data"].items())
        if (entry.is_object() && entry["ts"].is_number()) newest = std::max(newest, entry["ts"].get<double>());
    return newest;
}

TEST_F(SampleAgreementTest, EachCarHasOneStateInEveryAnswer) {
    for (const std::string vin : {"5YJ3E7EB2NF000001", "7SAYGDEE9PF000002"}) {
        SCOPED_TRACE(vin);
        const Json vehicle = car(vin);
        const Json latest = get("/api/app/latest/" + vin);
        const Json driving = get("/api/app/driving/" + vin);

        const std::string version = readingText(latest, "Version");
        EXPECT_EQ(vehicle.value("firmware", ""), version.substr(0, version.find(' ')));
        EXPECT_EQ(vehicle.value("battery", -1.0), reading(latest, "BatteryLevel"));
        EXPECT_EQ(driving.value("soc", -1.0), reading(latest, "BatteryLevel"));
        EXPECT_NEAR(vehicle.value("last_seen", 0.0), newestStamp(latest), kSameMomentMs) << "last read";

        const bool charging = readingText(latest, "DetailedChargeState") == "Charging";
        const int powers = int(reading(latest, "ACChargingPower") > 0) + int(reading(latest, "DCChargingPower") > 0);
        EXPECT_EQ(powers, charging ? 1 : 0) << "one charging power, only while charging";
        if (driving.value("driving", false)) {
            EXPECT_FALSE(charging) << "a driving car does not charge";
            EXPECT_EQ(readingText(latest, "Gear"), "D");
            EXPECT_EQ(vehicle.value("status", ""), "driving");
            EXPECT_NEAR(vehicle.value("speed", 0.0), reading(latest, "VehicleSpeed"), 0.5);
            EXPECT_NEAR(driving.value("speed", 0.0), reading(latest, "VehicleSpeed"), 0.5);
        }
        // Regeneration is a magnitude, as the drive the server plays gives it.
        if (driving.contains("peak")) {
            EXPECT_GE(driving["peak"].value("regenKw", 0.0), 0);
        }
    }
}

TEST_F(SampleAgreementTest, TheKeyStateIsOneAnswerBeforeAndAfterAKeyCheck) {
    const std::string unpaired = "7SAYGDEE9PF000002";
    const struct {
        const char* step;
        Json body;  // the key check sent first; null: none
        bool paired;
    } steps[] = {
        {"as sampled", nullptr, false},
        // The banner asks car by car; the settings page for every car at once.
        {"after the banner's check", Json{{"vin", unpaired}, {"kinds", {"fleet_status"}}}, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (!step.body.is_null()) post("/api/app/extras/refresh", step.body);
        for (const auto& [where, state] : keyStates(unpaired)) EXPECT_EQ(state, Json(step.paired)) << where;
    }
    server_.reset();
    signIn();
    post("/api/app/extras/refresh", Json{{"kinds", {"fleet_status"}}});
    for (const auto& [where, state] : keyStates(unpaired)) EXPECT_EQ(state, Json(true)) << "settings check: " << where;
}

// What the car list's short summary holds of the car in the Anti Mold list.
Json listedAntiMold(const Json& list, const std::string& vin) {
    for (const auto& car : list["cars"]) {
        if (car.value("vin", "") != vin) continue;
        Json shortened = Json::object();
        for (const char* key : {"enabled", "running", "cleanup_pending", "ends_at", "minutes"})
            if (car.contains(key) && !car[key].is_null()) shortened[key] = car[key];
        return shortened;
    }
    ADD_FAILURE() << vin << " is not in the Anti Mold list";
    return Json::object();
}

TEST_F(SampleAgreementTest, TheAntiMoldStateIsOneAnswerAfterEachControl) {
    const std::string nova = "5YJ3E7EB2NF000001";
    const std::string base = "/api/app/antimold/" + nova;
    const struct {
        const char* step;
        std::string path;  // empty: as sampled
        Json body;
        bool running;
        bool enabled;
    } steps[] = {
        {"as sampled", "", nullptr, false, true},
        {"run", base + "/start", Json::object(), true, true},
        {"switched off while it runs", base, Json{{"enabled", false}}, true, false},
        {"stopped", base + "/stop", Json::object(), false, false},
        {"switched on", base, Json{{"enabled", true}}, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const double before = double(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
        if (!step.path.empty()) post(step.path, step.body);
        const Json summary = car(nova).value("antimold", Json());
        EXPECT_EQ(summary, listedAntiMold(get("/api/app/antimold"), nova));
        EXPECT_EQ(summary.value("running", !step.running), step.running);
        EXPECT_EQ(summary.value("enabled", !step.enabled), step.enabled);
        if (step.running) {
            // A run lasts the car's minutes from its start, which a client
            // counts down from `ends_at`.
            const double minutes = summary.value("minutes", 0.0);
            EXPECT_GT(minutes, 0);
            EXPECT_NEAR(summary.value("ends_at", 0.0), before + minutes * 60'000, kSameMomentMs);
        } else {
            EXPECT_FALSE(summary.contains("ends_at"));
        }
    }
}

}  // namespace
}  // namespace qv::test
