// What the administrator's cards say and send, case by case: the poller
// line, a streaming car's lines, the realtime bounds, a person's row, the
// password rule, the mail and push patches and the test push's outcome.

#include <gtest/gtest.h>

#include "app/settings/AdminSettingsTexts.h"
#include "app/settings/PushDeviceTexts.h"
#include "core/model/Admin.h"
#include "core/model/PushDevices.h"
#include "core/model/Streaming.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

using namespace pages::settings;

constexpr double kNow = 1'800'000'000'000;

JSONValue poller(const char* json) { return JSONValue::fromJson(parseJson(json)); }

TEST(AdminSettingsTexts, PollerLine) {
    struct Case {
        const char* poller;
        std::optional<QString> line;
    };
    const Case cases[] = {
        {R"({"last_run": 1799999700000, "last_result": {"polled": ["a", "b"]}})",
         "Last check 5m ago \u00b7 read 2 cars"},
        {R"({"last_run": 1799999700000, "last_result": {"polled": ["a"]}})", "Last check 5m ago \u00b7 read 1 car"},
        {R"({"last_run": 1799999700000, "last_result": {"polled": []}})", "Last check 5m ago"},
        {R"({"last_run": 1799999700000})", "Last check 5m ago"},
        {R"({"last_run": 0})", std::nullopt},
        {R"({"last_run": "yesterday"})", std::nullopt},
        {R"({})", std::nullopt},
        {R"([1, 2])", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pollerStatusLine(poller(c.poller), kNow), c.line) << c.poller;
    EXPECT_EQ(pollerStatusLine(std::nullopt, kNow), std::nullopt);
}

TEST(AdminSettingsTexts, PickerChoicesSendTheirOwnValues) {
    EXPECT_EQ(pollMinutesChoices().back().text, QStringLiteral("1 hour"));
    EXPECT_EQ(pollMinutesChoices().back().value, 60);
    EXPECT_EQ(pollMinutesChoices()[3].text, QStringLiteral("15 minutes"));
    EXPECT_EQ(drivingMinutesChoices().front().value, 0.25);
    EXPECT_EQ(drivingMinutesChoices().back().text, QStringLiteral("Same as parked"));
    EXPECT_EQ(drivingMinutesChoices().back().value, 5);  // fixed, whatever "Check every" says
    EXPECT_EQ(alertsHoursChoices().back().text, QStringLiteral("Day"));
    EXPECT_EQ(alertsHoursChoices().back().value, 24);
}

TEST(AdminSettingsTexts, StreamingModes) {
    EXPECT_EQ(streamingModeDescription("full"), QStringLiteral("1 s always"));
    EXPECT_EQ(streamingModeDescription("auto"), QString());
    EXPECT_EQ(streamingSavedText("economy"), QStringLiteral("Streaming: Economy"));
    EXPECT_EQ(streamingSavedText("turbo"), QStringLiteral("Streaming: turbo"));
}

StreamingCar car(std::optional<bool> streaming, std::optional<std::string> current, std::optional<std::string> desired,
                 std::optional<bool> watching) {
    StreamingCar c;
    c.vin = "VIN";
    c.streaming = streaming;
    c.current = std::move(current);
    c.desired = std::move(desired);
    c.watching = watching;
    return c;
}

TEST(AdminSettingsTexts, StreamingCarLines) {
    const std::map<std::string, double> profiles{{"drive", 1}, {"watch", 5}};
    struct Case {
        StreamingCar car;
        std::optional<QString> pending;
    };
    const Case cases[] = {
        {car(true, "watch", "drive", false), QStringLiteral("\u2192 1 s \u00b7 driving")},
        {car(true, std::nullopt, "drive", false), QStringLiteral("\u2192 1 s \u00b7 driving")},
        {car(true, "drive", "drive", true), QStringLiteral("watched now")},
        {car(true, "drive", "drive", false), std::nullopt},
        {car(false, "idle", "drive", true), QStringLiteral("watched now")},
        {car(std::nullopt, std::nullopt, std::nullopt, std::nullopt), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(streamingPendingText(c.car, profiles), c.pending);

    struct Activity {
        std::optional<std::int64_t> pushes;
        std::optional<std::string> reason;
        std::optional<QString> text;
    };
    const Activity activities[] = {
        {1, std::nullopt, QStringLiteral("1 switch today")},
        {3, std::nullopt, QStringLiteral("3 switches today")},
        {0, std::nullopt, std::nullopt},
        {2, "drive started", QStringLiteral("2 switches today \u00b7 drive started")},
        {std::nullopt, "parked", QStringLiteral("parked")},
        {2, "", QStringLiteral("2 switches today")},
    };
    for (const auto& a : activities) {
        StreamingCar c;
        c.pushes_today = a.pushes;
        if (a.reason) c.last_switch = StreamingLastSwitch{std::nullopt, std::nullopt, a.reason};
        EXPECT_EQ(streamingActivityText(c), a.text);
    }
}

TEST(AdminSettingsTexts, TypedNumbersAreRead) {
    EXPECT_EQ(readTypedNumber(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(readTypedNumber(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(readTypedNumber(QStringLiteral("ten")), std::nullopt);
    EXPECT_EQ(readTypedNumber(QString()), std::nullopt);
}

TEST(AdminSettingsTexts, PersonRow) {
    setDefaultFormatContextForTesting({"en_US", "UTC", kNow});
    AdminUser alex;
    alex.id = 1;
    alex.email = "alex@example.com";
    alex.name = "Alex";
    alex.role = "admin";
    alex.created_at = 1'765'000'000'000;
    alex.calls_month = 12;
    alex.usd_month = 0.4;
    EXPECT_EQ(userTitle(alex, true), QStringLiteral("alex@example.com (you)"));
    EXPECT_EQ(userDetailLine(alex),
              QStringLiteral("Alex \u00b7 added Dec 6, 5:46\u202fAM \u00b7 12 API calls this month ($0.40)"));
    EXPECT_TRUE(userIsAdmin(alex));

    AdminUser bare;  // no address, no name, no role, no usage
    bare.id = 2;
    bare.calls_month = 0;
    EXPECT_EQ(userTitle(bare, false), QStringLiteral("\u2014"));
    EXPECT_EQ(userDetailLine(bare), QStringLiteral("\u2014"));
    EXPECT_EQ(userRole(bare), QStringLiteral("user"));
    EXPECT_FALSE(userIsAdmin(bare));
    EXPECT_EQ(signInAsText(bare), QStringLiteral("Sign in as user"));
    EXPECT_EQ(removeUserMessage(bare), QStringLiteral("This account loses access to every car shared with them."));
    EXPECT_EQ(userDeletionNotice(bare), std::nullopt);

    bare.calls_month = 3;  // calls without a cost
    EXPECT_EQ(userDetailLine(bare), QStringLiteral("\u2014 \u00b7 3 API calls this month ($0.00)"));
    bare.deletion_requested_at = 1'797'217'200'000;
    ASSERT_TRUE(userDeletionNotice(bare));
    EXPECT_TRUE(userDeletionNotice(bare)->startsWith(QStringLiteral("Permanent deletion requested ")));
    EXPECT_TRUE(userDeletionNotice(bare)->endsWith(
        QStringLiteral(". Complete account and personal-data erasure within 30 days.")));
    setDefaultFormatContextForTesting({});
}

TEST(AdminSettingsTexts, ApplePushStatusLine) {
    EXPECT_EQ(applePushStatusLine(true, 1),
              QStringLiteral("Apple Push is configured \u2014 1 device registered across all accounts."));
    EXPECT_EQ(applePushStatusLine(true, 0),
              QStringLiteral("Apple Push is configured \u2014 0 devices registered across all accounts."));
    EXPECT_TRUE(applePushStatusLine(false, 3).startsWith(QStringLiteral("Not configured yet")));
}

TEST(AdminSettingsTexts, MailPatchAndTestRecipient) {
    MailForm form;
    form.host = " smtp.example.com ";
    form.port = 587;
    form.secure = false;
    auto patch = mailPatch(form);
    EXPECT_EQ(patch.size(), 7u);
    EXPECT_FALSE(patch.contains("smtp_pass"));
    EXPECT_EQ(patch.at("smtp_host"), JSONValue::string(" smtp.example.com "));  // as typed
    EXPECT_EQ(patch.at("smtp_port").toJson(), Json(587));
    EXPECT_EQ(patch.at("smtp_secure"), JSONValue::boolean(false));
    form.password = "   ";  // spaces are a password too
    EXPECT_EQ(mailPatch(form).at("smtp_pass"), JSONValue::string("   "));

    struct Case {
        std::string admin, own;
        std::optional<std::string> to;
    };
    const Case cases[] = {
        {"ops@example.com", "me@example.com", "ops@example.com"},
        {"", "me@example.com", "me@example.com"},
        {"ops", "me@example.com", std::nullopt},  // a typed address without "@" is not replaced
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(mailTestRecipient(c.admin, c.own), c.to);
}

TEST(AdminSettingsTexts, ApplePushPatch) {
    auto patch =
        applePushPatch(" TEAM ", "KEY", "com.quorvel.app", "\n\n-----BEGIN KEY-----\nabc\n-----END KEY-----\n  ");
    EXPECT_EQ(patch.at("apns_team_id"), JSONValue::string(" TEAM "));
    EXPECT_EQ(patch.at("apns_key"), JSONValue::string("-----BEGIN KEY-----\nabc\n-----END KEY-----"));
    EXPECT_FALSE(applePushPatch("T", "K", "B", " \n\t ").contains("apns_key"));
    EXPECT_EQ(applePushPatch("T", "K", "B", "").size(), 3u);
}

TEST(AdminSettingsTexts, PushTestOutcome) {
    const auto outcome = [](const char* json) { return pushTestOutcome(decode<PushTestResponse>(json)); };
    struct Case {
        const char* answer;
        QString text;
        bool isError;
    };
    const Case cases[] = {
        {R"({"web": {"sent": 1}, "apple": {"sent": 2}, "email": {}})",
         QStringLiteral("Test sent to 1 browser, 2 apps, your inbox"), false},
        {R"({"apple": {"failed": 1, "error": "bad key"}})",
         QStringLiteral("Test sent to apps: bad key \u2014 1 failed, see the device list"), true},
        {R"({"apple": {"reason": "not configured"}, "email": {"error": "no smtp"}})",
         QStringLiteral("Test sent to apps: not configured, email: no smtp"), false},
        {R"({"ok": true})", QStringLiteral("Nothing to send to yet \u2014 register a device first"), true},
    };
    for (const auto& c : cases) {
        const auto result = outcome(c.answer);
        EXPECT_EQ(QString::fromStdString(result.text), c.text) << c.answer;
        EXPECT_EQ(result.isError, c.isError) << c.answer;
    }
}

}  // namespace
}  // namespace qv::app::test
