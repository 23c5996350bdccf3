// Every count the pages show takes its noun's singular for one and is
// grouped as the member's locale groups it: never "1 cars", "car(s)" or
// "291730 signals".

#include <gtest/gtest.h>

#include <functional>

#include "app/accounts/TeslaAccountEditorRules.h"
#include "app/accounts/TeslaAccountsRules.h"
#include "app/admin/TelemetryTexts.h"
#include "app/admin/UsageRows.h"
#include "app/dashboard/cards/UsageCardModel.h"
#include "app/settings/AdminSettingsTexts.h"
#include "app/shared/CarRemovalTexts.h"
#include "core/model/Admin.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

class CountedTexts : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", {}}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

TeslaAccountFull accountWithCars(std::size_t count) {
    TeslaAccountFull account;
    account.cars = std::vector<TeslaAccountCar>(count, TeslaAccountCar{"5YJ3E7EB2NF000001", std::nullopt});
    return account;
}

std::string removalOf(std::size_t count) {
    CarRemovalResult result;
    result.removed = std::vector<std::string>(count, "5YJ3E7EB2NF000001");
    return removalSummary(result);
}

std::string liveBadge(std::int64_t signalCount) {
    constexpr double now = 1'800'000'000'000;
    TelemetryVin car;
    car.vin = "5YJ3E7EB2NF000001";
    car.stream = TelemetryVin::StreamInfo{};
    car.stream->lastMessageAt = now - 1000;
    car.stream->signalCount = signalCount;
    return pages::telemetry::streamBadge(car, now).text;
}

std::string streamingLabel(std::int64_t signalCount) {
    ApiUsage report;
    report.streaming = ApiUsageStreaming{};
    report.streaming->signal_count = signalCount;
    return pages::usage::TeslaUsageRows::of(report).streamingLabel;
}

std::string callsLine(std::int64_t today, std::int64_t month) {
    TeslaAccountFull account;
    account.connected = true;
    account.calls = TeslaState::Calls{};
    account.calls->today = today;
    account.calls->month = month;
    return pages::accountCallsLine(account).value_or("");
}

std::string userLine(std::int64_t calls) {
    AdminUser user;
    user.name = "Alex";
    user.calls_month = calls;
    user.usd_month = 0.4;
    return pages::settings::userDetailLine(user).toStdString();
}

TEST_F(CountedTexts, OneTakesTheSingularAndLargeCountsAreGrouped) {
    struct Case {
        const char* why;
        std::function<std::string()> text;
        std::string expected;
    };
    const Case cases[] = {
        {"an account's cars, one", [] { return pages::carsCountText(accountWithCars(1)); }, "1 car"},
        {"an account's cars, two", [] { return pages::carsCountText(accountWithCars(2)); }, "2 cars"},
        {"the disconnect question", [] { return pages::disconnectMessage(accountWithCars(1)).substr(0, 29); },
         "Owner: you. Removes 1 car, sa"},
        {"a removal of one car", [] { return removalOf(1); }, "1 car removed. Saved history kept on the server."},
        {"an account's calls", [] { return callsLine(212, 5904); }, "212 calls today \u00b7 5,904 this month"},
        {"one call today", [] { return callsLine(1, 1); }, "1 call today \u00b7 1 this month"},
        {"a live car's signals", [] { return liveBadge(291730); }, "live \u00b7 291,730 signals"},
        {"one signal", [] { return liveBadge(1); }, "live \u00b7 1 signal"},
        {"shared streaming", [] { return streamingLabel(1); }, "Shared streaming \u00b7 1 signal"},
        {"the dashboard's usage note", [] { return pages::usageCardView({}, 1, 5).note; },
         "Tesla bills per request. Polling every 5 min across 1 car."},
        {"the dashboard's usage counts",
         [] {
             return pages::usageCardView({212, 5904, 48211}, 2, 5).stats[1].first;
         },
         "5,904"},
        {"a member's calls", [] { return userLine(12345); }, "Alex \u00b7 12,345 API calls this month ($0.40)"},
        {"a member's one call", [] { return userLine(1); }, "Alex \u00b7 1 API call this month ($0.40)"},
        {"devices with Apple Push", [] { return pages::settings::applePushStatusLine(true, 1).toStdString(); },
         "Apple Push is configured \u2014 1 device registered across all accounts."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text(), c.expected) << c.why;
}

}  // namespace
}  // namespace qv::app::test
