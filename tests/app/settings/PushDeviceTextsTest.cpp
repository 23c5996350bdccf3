#include <gtest/gtest.h>

#include "app/settings/PushDeviceTexts.h"

namespace qv::app::pages::settings {
namespace {

constexpr double kDeviceNowMs = 1749988800000;  // Sun 2025-06-15 12:00 UTC
const FormatContext kDeviceContext{"en_US", "UTC", kDeviceNowMs};

PushDevice device(std::string kind, std::string id) {
    PushDevice made;
    made.kind = std::move(kind);
    made.id = std::move(id);
    return made;
}

TEST(PushDeviceTexts, ThisComputerSandboxAppleTokenUntilItsFirstPush) {
    auto mine = device("apple", "abc123");
    mine.platform = "macos";
    mine.env = "sandbox";
    mine.created_at = kDeviceNowMs - 3 * 3600'000.0;
    const bool thisComputer = isThisComputer(mine, std::string("abc123"));
    EXPECT_TRUE(thisComputer);
    EXPECT_EQ(pushPlatformSymbol(mine.platform), "laptopcomputer");
    EXPECT_EQ(pushDeviceBadges(mine, thisComputer), (std::vector<std::string>{"this computer", "Xcode build"}));
    const auto detail = pushDeviceDetail(mine, kDeviceContext);
    EXPECT_EQ(detail.text, "since 3 hours ago \u00b7 registered");
    EXPECT_FALSE(detail.failing);
    EXPECT_FALSE(isThisComputer(mine, std::nullopt));
    EXPECT_FALSE(isThisComputer(device("web", "abc123"), std::string("abc123")));
}

TEST(PushDeviceTexts, TitleAndSymbol) {
    auto bare = device("web", "w1");
    EXPECT_EQ(pushDeviceTitle(bare), "Device");
    EXPECT_EQ(pushPlatformSymbol(bare.platform), "globe");
    bare.platform = "web-mobile";
    EXPECT_EQ(pushDeviceTitle(bare), "web-mobile");
    EXPECT_EQ(pushPlatformSymbol(bare.platform), "iphone.gen1");
    bare.name = "Pixel";
    EXPECT_EQ(pushDeviceTitle(bare), "Pixel");
    EXPECT_EQ(pushPlatformSymbol(std::string("ios")), "iphone");
}

TEST(PushDeviceTexts, DetailOfTheLastPush) {
    struct Case {
        const char* why;
        std::optional<std::string> lastError;
        std::optional<double> lastOk;
        std::string kind;
        std::string text;
        bool failing;
    };
    const Case cases[] = {
        {"failure", "gone", kDeviceNowMs - 60'000, "web", "last push failed \u00b7 gone", true},
        // Apple's reason codes read as what they mean.
        {"Apple's reason code", "Unregistered", kDeviceNowMs - 60'000, "apple",
         "last push failed \u00b7 the app is no longer on the device", true},
        {"empty failure is none", "", kDeviceNowMs - 60'000, "web", "last push 1 minute ago", false},
        {"never pushed apple", "", std::nullopt, "apple", "registered", false},
        {"never pushed web", std::nullopt, std::nullopt, "web", "", false},
    };
    for (const Case& c : cases) {
        auto made = device(c.kind, "x");
        made.last_error = c.lastError;
        made.last_ok = c.lastOk;
        const auto detail = pushDeviceDetail(made, kDeviceContext);
        EXPECT_EQ(detail.text, c.text) << c.why;
        EXPECT_EQ(detail.failing, c.failing) << c.why;
    }
}

// The window's words are English: a German member reads "since 3 hours ago",
// not the German phrase inside an English line.
TEST(PushDeviceTexts, AgesInTheWindowsWords) {
    auto made = device("web", "x");
    made.created_at = kDeviceNowMs - 3 * 3600'000.0;
    made.last_ok = kDeviceNowMs - 60'000;
    EXPECT_EQ(pushDeviceDetail(made, {"de_DE", "UTC", kDeviceNowMs}).text,
              "since 3 hours ago \u00b7 last push 1 minute ago");
}

TEST(PushDeviceTexts, TestOutcome) {
    const auto channel = [](std::optional<std::int64_t> sent, std::optional<std::int64_t> failed,
                            std::optional<std::string> error = std::nullopt,
                            std::optional<std::string> reason = std::nullopt) {
        PushChannelResult result;
        result.sent = sent;
        result.failed = failed;
        result.error = std::move(error);
        result.reason = std::move(reason);
        return result;
    };
    struct Case {
        const char* why;
        PushTestResponse answer;
        std::string text;
        bool isError;
    };
    const Case cases[] = {
        {"every channel",
         {true, 3, channel(1, {}), channel(2, {}), channel({}, {})},
         "Test sent to 1 browser, 2 apps, your inbox",
         false},
        {"apple failed with a reason",
         {true, 1, std::nullopt, channel(0, 1, "BadDeviceToken"), std::nullopt},
         "Test sent to apps: the device's push address is not valid \u2014 1 failed, see the device list",
         true},
        {"reason without error",
         {true, 1, std::nullopt, channel(0, {}, std::nullopt, "not configured"), std::nullopt},
         "Test sent to apps: not configured",
         false},
        {"plural browsers, failures summed",
         {true, 4, channel(0, 2), channel(1, 1), channel({}, {}, "no smtp")},
         "Test sent to 0 browsers, 1 app, email: no smtp \u2014 3 failed, see the device list",
         true},
        {"nothing", {}, "Nothing to send to yet \u2014 register a device first", true},
    };
    for (const Case& c : cases) {
        const auto outcome = pushTestOutcome(c.answer);
        EXPECT_EQ(outcome.text, c.text) << c.why;
        EXPECT_EQ(outcome.isError, c.isError) << c.why;
    }
}

}  // namespace
}  // namespace qv::app::pages::settings
