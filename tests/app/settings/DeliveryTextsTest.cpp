#include <gtest/gtest.h>

#include "app/settings/DeliveryChoices.h"
#include "app/settings/DeliveryDiagnostics.h"

namespace qv::app::pages::settings {
namespace {

constexpr double kNowMs = 1749988800000;  // Sun 2025-06-15 12:00 UTC
constexpr double kNowSeconds = kNowMs / 1000;
const FormatContext kContext{"en_US", "UTC", kNowMs};

TEST(DeliveryChoices, SettingsReadAsTheirChoices) {
    struct Case {
        std::optional<std::string> severity;
        std::string shown;
    };
    const Case cases[] = {
        {std::nullopt, "none"},
        {"info", "warning"},  // the server's older level has no choice of its own
        {"serious", "serious"},
        {"critical", "critical"},
    };
    for (const Case& c : cases) {
        ServerSettings settings;
        settings.notify_min_severity = c.severity;
        EXPECT_EQ(severityOf(settings), c.shown) << c.severity.value_or("(absent)");
    }
    EXPECT_EQ(severityOf(std::nullopt), "none");
    EXPECT_EQ(channelOf(ServerSettings{}), "push");
    EXPECT_EQ(digestOf(ServerSettings{}), "off");
}

TEST(DeliveryChoices, SavedTextsNameTheRawValue) {
    const std::pair<std::string, std::string> cases[] = {
        {channelSavedText("both"), "Alerts go to both"},
        {severitySavedText("none"), "Automatic alerts off; enabled notifications stay on"},
        {severitySavedText("critical"), "Only critical"},
        {severitySavedText("warning"), "Only warning or worse"},
        {digestSavedText("off"), "Digest off"},
        {digestSavedText("weekly"), "Digest on \u2014 weekly"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(DeliveryDiagnostics, RouteLineNeedsRegistrationAndAReadyServer) {
    struct Case {
        double registeredAt;
        bool serverReady;
        bool throughPush;
    };
    const Case cases[] = {{kNowSeconds, true, true}, {kNowSeconds, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        DeliveryFacts facts;
        facts.pushRegisteredAt = c.registeredAt;
        facts.pushServerReady = c.serverReady;
        facts.emailAddress = "a@b.test";
        const std::string line = deliveryRouteLine(facts);
        EXPECT_EQ(line.starts_with("Push reaches this computer through Apple Push"), c.throughPush) << line;
        EXPECT_TRUE(line.ends_with(" Email goes to a@b.test.")) << line;
    }
}

TEST(DeliveryDiagnostics, EmailAddressNeedsAnAtSign) {
    EXPECT_EQ(notificationEmailAddress("me@x.test", "other@x.test"), "me@x.test");
    EXPECT_EQ(notificationEmailAddress(std::nullopt, "other@x.test"), "other@x.test");
    // The model's address wins even when it is not one.
    EXPECT_EQ(notificationEmailAddress("me", "other@x.test"), "your account address");
    EXPECT_EQ(notificationEmailAddress(std::nullopt, std::nullopt), "your account address");
}

TEST(DeliveryDiagnostics, WarningOnlyWhileNotificationsAreOff) {
    DeliveryFacts facts;
    EXPECT_FALSE(notificationsOffLine(facts));
    facts.notificationsDenied = true;
    ASSERT_TRUE(notificationsOffLine(facts));
    EXPECT_TRUE(
        notificationsOffLine(facts)->starts_with("Notifications are switched off for Quorvel in system "
                                                 "settings"));
}

TEST(DeliveryDiagnostics, BackgroundCheckLine) {
    struct Case {
        const char* why;
        double lastRun;
        std::int64_t runsToday;
        std::string outcome;
        std::string line;
    };
    const Case cases[] = {
        {"never ran", 0, 3, "ok", "The five-minute check has not run yet."},
        {"one run", kNowSeconds - 180, 1, "ok",
         "The five-minute check last ran 3 minutes ago \u00b7 1 run today \u00b7 ok."},
        {"two runs", kNowSeconds - 180, 2, "ok",
         "The five-minute check last ran 3 minutes ago \u00b7 2 runs today \u00b7 ok."},
        {"no count for today", kNowSeconds - 86400, 0, "signed out",
         "The five-minute check last ran yesterday \u00b7 signed out."},
        {"empty outcome", kNowSeconds - 180, 1, "", "The five-minute check last ran 3 minutes ago \u00b7 1 run today."},
    };
    for (const Case& c : cases) {
        DeliveryFacts facts;
        facts.checkLastRunAt = c.lastRun;
        facts.checkRunsToday = c.runsToday;
        facts.checkLastOutcome = c.outcome;
        EXPECT_EQ(backgroundCheckLine(facts, kContext), c.line) << c.why;
    }
}

TEST(DeliveryDiagnostics, SendToCarLine) {
    struct Case {
        const char* why;
        double at;
        std::string via;
        std::vector<std::string> types;
        std::string outcome;
        std::string line;
    };
    const Case cases[] = {
        {"never used", 0, "app", {}, "", ""},
        {"route not recorded",
         kNowSeconds - 7200,
         "",
         {},
         "",
         "Send to car last used 2 hours ago via the share sheet."},
        {"two kinds and an outcome",
         kNowSeconds - 7200,
         "link",
         {"geo", "text"},
         "sent",
         "Send to car last used 2 hours ago via link \u00b7 geo, text \u00b7 sent."},
    };
    for (const Case& c : cases) {
        DeliveryFacts facts;
        facts.lastShareAt = c.at;
        facts.lastShareVia = c.via;
        facts.lastShareTypes = c.types;
        facts.lastShareOutcome = c.outcome;
        const std::string line = sendToCarLine(facts, kContext);
        if (c.line.empty())
            EXPECT_TRUE(line.starts_with("Send to car has not been used from this computer yet")) << line;
        else
            EXPECT_EQ(line, c.line) << c.why;
    }
}

}  // namespace
}  // namespace qv::app::pages::settings
