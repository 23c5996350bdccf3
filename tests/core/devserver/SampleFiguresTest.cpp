// The local server's samples hold no figure that contradicts another: the
// mail settings follow their own footnote, a module's number is whole, the capacity chart ends at the
// estimate beside it, only a car configured for streaming says it streams,
// everyone who signs in is among the people, and the assistant answers from
// the car as it is.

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
