// The telemetry and tunnel pages' words: the public port that is sent, the
// refusals of Enable and Disable, each car's and the receiver's badges, the
// poller's streaming skips, the tunnel's state, version, mode and log.

#include <gtest/gtest.h>

#include "app/admin/TelemetryTexts.h"
#include "app/admin/TunnelTexts.h"
#include "core/json/Json.h"
#include "core/model/Lenient.h"

namespace qv::app::test {
namespace {

using design::QVTone;
namespace telemetry = pages::telemetry;
namespace tunnel = pages::tunnel;

TEST(TelemetryTexts, PublicPortIsSentOnlyFromOneTo65535) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"", 443},
        {" \t", 443},
        {"8443", 8443},
        {" 8443\t", 8443},
        {"+443", 443},
        {"1", 1},
        {"65535", 65535},
        {"0", std::nullopt},
        {"65536", std::nullopt},
        {"-1", std::nullopt},
        {"44a", std::nullopt},
        {"abc", std::nullopt},
        {"4 43", std::nullopt},
        {"+", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"443\n", std::nullopt},
    };
    for (const auto& [typed, sent] : cases) EXPECT_EQ(telemetry::publicPortToSend(typed), sent) << '"' << typed << '"';
}

TEST(TelemetryTexts, EnableRefusalsHaveFixedTextsAndOthersAreToldAsTheyCame) {
    const std::tuple<std::optional<std::string>, std::optional<std::string>, std::string> cases[] = {
        {"key_not_paired", "ignored",
         "The virtual key isn\u2019t on this car yet \u2014 pair it first, then try again."},
        {"unsupported_hardware", std::nullopt, "Tesla refused: this car's hardware can't stream telemetry."},
        {"unsupported_firmware", std::nullopt,
         "Tesla refused: this car's firmware is too old to stream. Try again after its next update."},
        {"max_configs", std::nullopt, "Tesla refused: this car already holds the maximum number of streaming configs."},
        {"no_hostname", std::nullopt,
         "Set the streaming hostname first (or configure the tunnel so one can be derived)."},
        {"no_fleet_key", std::nullopt, "This server has no fleet key yet \u2014 generate the virtual key first."},
        {"sign_failed", std::nullopt, "Could not sign the streaming config."},
        {"Max_Configs", std::nullopt, "Could not enable: Max_Configs"},  // exact comparison only
        {"rate_limited", "Try later.", "Could not enable: rate_limited Try later."},
        {std::nullopt, "Try later.", "Could not enable: Try later."},
        {"", "", "Could not enable."},
        {std::nullopt, std::nullopt, "Could not enable."},
    };
    for (const auto& [code, message, text] : cases) EXPECT_EQ(telemetry::enableFailureText(code, message), text);
    EXPECT_EQ(telemetry::disableFailureText(std::nullopt), "Could not disable: ");
    EXPECT_EQ(telemetry::disableFailureText("busy"), "Could not disable: busy");
}

TEST(TelemetryTexts, ACarsConfigurationErrorReadsAsWords) {
    const std::pair<std::string, std::string> cases[] = {
        {"key_not_paired", "The virtual key isn\u2019t on this car yet \u2014 pair it first, then try again."},
        {"sync_pending", "Sync pending"},
        {"Tesla answered 500.", "Tesla answered 500."},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(telemetry::configErrorText(error), text) << error;
}

TelemetryVin carWith(std::optional<double> lastMessageAt, std::optional<bool> present, std::optional<bool> synced) {
    TelemetryVin car;
    car.vin = "5YJ3E7EB2NF000001";
    car.stream = TelemetryVin::StreamInfo{};
    car.stream->lastMessageAt = lastMessageAt;
    car.stream->signalCount = 42;
    if (present) {
        car.config = TelemetryVin::ConfigEnvelope{};
        car.config->data = TelemetryVin::ConfigData{};
        car.config->data->present = present;
        car.config->data->synced = synced;
    }
    return car;
}

TEST(TelemetryTexts, StreamBadgeTakesTheFirstRuleThatHolds) {
    constexpr double now = 1'800'000'000'000;
    const std::tuple<TelemetryVin, std::string, QVTone> cases[] = {
        {carWith(now - 119'000, std::nullopt, std::nullopt), "live \u00b7 42 signals", QVTone::Good},
        {carWith(now - 120'000, std::nullopt, std::nullopt), "last data 2m ago", QVTone::Neutral},
        {carWith(0, true, true), "configured \u2014 no data yet", QVTone::Neutral},
        {carWith(std::nullopt, true, false), "config sent \u2014 no data yet", QVTone::Neutral},
        {carWith(std::nullopt, false, true), "not streaming", QVTone::Neutral},
        {carWith(std::nullopt, std::nullopt, std::nullopt), "not streaming", QVTone::Neutral},
    };
    for (const auto& [car, text, tone] : cases) {
        EXPECT_EQ(telemetry::streamBadge(car, now), (telemetry::Badge{text, tone}));
    }
    auto car = carWith(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(telemetry::keyBadge(car));
    car.key_paired = true;
    EXPECT_FALSE(telemetry::keyBadge(car));
    car.key_paired = false;
    EXPECT_EQ(telemetry::keyBadge(car), (telemetry::Badge{"key not paired", QVTone::Warning}));
}

// The moment the clock alone changes the badge: each is the first moment the
// badge reads otherwise, and just before it the badge still reads as now.
TEST(TelemetryTexts, StreamBadgeChangesWhenLiveEndsAndWhenItsAgeReachesTheNextUnit) {
    constexpr double now = 1'800'000'000'000;
    constexpr double minute = 60'000, hour = 3'600'000, day = 86'400'000;
    const struct {
        const char* what;
        std::optional<double> lastMessageAt;
        std::optional<double> changesAt;
    } cases[] = {
        {"live", now - 1'000, now - 1'000 + 2 * minute},
        {"live, the server's clock ahead of ours", now + 5'000, now + 5'000 + 2 * minute},
        {"2m ago", now - 2 * minute, now + minute},
        {"59m ago turns 1h", now - 59.5 * minute, now + 0.5 * minute},
        {"5h ago", now - 5 * hour - minute, now + hour - minute},
        {"3d ago", now - 3 * day - hour, now + day - hour},
        {"no data yet", 0, std::nullopt},
        {"no stream record", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto car = carWith(c.lastMessageAt, true, true);
        const auto at = telemetry::streamBadgeChangesAt(car, now);
        ASSERT_EQ(at.has_value(), c.changesAt.has_value()) << c.what;
        if (!at) continue;
        EXPECT_DOUBLE_EQ(*at, *c.changesAt) << c.what;
        EXPECT_EQ(telemetry::streamBadge(car, *at - 1), telemetry::streamBadge(car, now)) << c.what;
        EXPECT_NE(telemetry::streamBadge(car, *at), telemetry::streamBadge(car, now)) << c.what;
    }
}

TEST(TelemetryTexts, ReceiverBadgeAndFooterFallBackToThePortTheReceiverUsesByDefault) {
    EXPECT_EQ(telemetry::receiverBadge(std::nullopt), (telemetry::Badge{"off", QVTone::Neutral}));
    TelemetryReceiver receiver;
    receiver.running = true;
    EXPECT_EQ(telemetry::receiverBadge(receiver), (telemetry::Badge{"listening on 8443", QVTone::Good}));
    receiver.port = 4443;
    receiver.tls = true;
    EXPECT_EQ(telemetry::receiverBadge(receiver), (telemetry::Badge{"listening on 4443 (TLS)", QVTone::Good}));
    receiver.running = false;
    EXPECT_EQ(telemetry::receiverBadge(receiver).text, "off");

    const auto empty = telemetry::receiverFooter(std::nullopt);
    EXPECT_NE(empty.find("connection to no hostname yet and"), std::string::npos);
    EXPECT_NE(empty.find("local port 8443)."), std::string::npos);
}

TEST(TelemetryTexts, SkipCountCountsOnlyStreamingObjects) {
    const auto summaryWith = [](const char* poller) {
        Summary summary;
        summary.poller = JSONValue::fromJson(parseJson(poller));
        return std::optional<Summary>(summary);
    };
    EXPECT_EQ(
        telemetry::streamingSkipCount(summaryWith(
            R"({"last_result":{"skipped":[{"state":"streaming"},{"state":"streaming"},{"state":"asleep"},"streaming"]}})")),
        2);
    EXPECT_EQ(telemetry::streamingSkipCount(summaryWith(R"(["streaming"])")), 0);
    EXPECT_EQ(telemetry::streamingSkipCount(summaryWith(R"({"last_result":{"skipped":{"state":"streaming"}}})")), 0);
    EXPECT_EQ(telemetry::streamingSkipCount(std::nullopt), 0);
}

TEST(TunnelTexts, StateVersionModeAndLog) {
    const std::pair<std::optional<std::string>, tunnel::StateBadge> states[] = {
        {std::nullopt, {"\u2026", tunnel::StateInk::quiet}},    {"running", {"Running", tunnel::StateInk::running}},
        {"starting", {"Starting", tunnel::StateInk::starting}}, {"error", {"Error", tunnel::StateInk::failed}},
        {"Running", {"Stopped", tunnel::StateInk::quiet}},      {"stopped", {"Stopped", tunnel::StateInk::quiet}},
    };
    for (const auto& [state, badge] : states) {
        TunnelStatus status;
        status.state = state;
        EXPECT_EQ(tunnel::stateBadge(status), badge);
        EXPECT_EQ(tunnel::isRunning(status), state == "running");
    }
    EXPECT_EQ(tunnel::stateBadge(std::nullopt).label, "\u2026");

    EXPECT_EQ(tunnel::versionText("cloudflared version 2026.11.1"), "cloudflared version");
    EXPECT_EQ(tunnel::versionText("2026.11.1"), "2026.11.1");
    EXPECT_EQ(tunnel::versionText(" a b"), " a");  // empty pieces count
    EXPECT_EQ(tunnel::versionText(std::nullopt), "\u2014");

    TunnelStatus status;
    // The modes read as words, not as the server's keys.
    EXPECT_EQ(tunnel::modeText(std::nullopt), "Named \u00b7 fixed address under your domain");
    status.mode = "quick";
    EXPECT_EQ(tunnel::modeText(status), "Quick \u00b7 new address every restart");
    status.mode = "Quick";
    EXPECT_EQ(tunnel::modeText(status), "Quick");

    status.log = std::vector<std::string>{};
    for (int line = 1; line <= 20; ++line) status.log->push_back("line " + std::to_string(line));
    const auto tail = tunnel::logTail(status);
    EXPECT_EQ(tail.substr(0, 7), "line 6\n");
    EXPECT_EQ(tail.substr(tail.size() - 7), "line 20");
    EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 14);
    EXPECT_EQ(tunnel::logTail(std::nullopt), "");
}

}  // namespace
}  // namespace qv::app::test
