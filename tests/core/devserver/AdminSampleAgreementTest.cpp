// The local server's administration samples agree with themselves: the usage
// report's totals are the sums of its rows and its costs the counts at its
// rates, the monthly credit is taken once off API and streaming together,
// the Tesla accounts and the car list count the calls the report counts, the
// telemetry page's signals are the ones the report bills, and the receiver
// counts only the cars that still stream to it; the people list names and
// prices each member as the report does.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "support/SignedInServer.h"

namespace qv::test {
namespace {

constexpr const char* kNova = "5YJ3E7EB2NF000001";
// Every amount is given to the cent, each rounded on its own.
constexpr double kCent = 0.0101;

using AdminSampleAgreementTest = SignedInServerTest;

double number(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_number() ? object[key].get<double>() : 0;
}

// What a row's calls cost at the report's rates (dollars per 1,000).
double priced(const Json& row, const Json& rates) {
    return (number(row, "data") * number(rates, "data") + number(row, "command") * number(rates, "command") +
            number(row, "wake") * number(rates, "wake")) /
           1000;
}

// The monthly credit comes off API and streaming together, once.
void expectCreditTakenOnce(const Json& bucket, double streamingUSD, double credit, const char* which) {
    SCOPED_TRACE(which);
    const double gross = number(bucket, "gross_usd");
    EXPECT_NEAR(gross, number(bucket, "usd") + streamingUSD, kCent);
    const double used = std::min(credit, gross);
    EXPECT_NEAR(number(bucket, "credit_used_usd"), used, kCent);
    EXPECT_NEAR(number(bucket, "credit_remaining_usd"), credit - used, kCent);
    EXPECT_NEAR(number(bucket, "net_usd"), gross - used, kCent);
}

TEST_F(AdminSampleAgreementTest, TheUsageReportAddsUpAndPricesItsCounts) {
    const Json usage = get("/api/admin/usage");
    const Json& rates = usage["rates"];
    const Json& total = usage["total"];
    for (const char* count : {"calls", "today_calls", "data", "command", "wake"}) {
        SCOPED_TRACE(count);
        double rows = number(usage["system"], count);
        for (const auto& user : usage["users"]) rows += number(user, count);
        EXPECT_EQ(number(total, count), rows);
    }
    for (const auto& row : usage["users"]) EXPECT_NEAR(number(row, "usd"), priced(row, rates), kCent) << row["email"];
    EXPECT_NEAR(number(usage["system"], "usd"), priced(usage["system"], rates), kCent);
    EXPECT_NEAR(number(total, "usd"), priced(total, rates), kCent);

    const Json& streaming = usage["streaming"];
    double signals = 0;
    double today = 0;
    for (const auto& car : streaming["cars"]) {
        signals += number(car, "signals");
        today += number(car, "today_signals");
        EXPECT_NEAR(number(car, "usd"), number(car, "signals") * number(rates, "signals") / 1000, kCent);
    }
    EXPECT_EQ(number(streaming, "signals"), signals);
    EXPECT_EQ(number(streaming, "today_signals"), today);
    EXPECT_NEAR(number(streaming, "usd"), signals * number(rates, "signals") / 1000, kCent);

    const double credit = number(usage, "free_credit_usd");
    expectCreditTakenOnce(total, number(streaming, "usd"), credit, "this month");
    EXPECT_NEAR(number(total, "today_gross_usd"), number(total, "today_usd") + today * number(rates, "signals") / 1000,
                kCent);
    // The month end extends the month so far: its streaming grows as its calls do.
    const Json& projected = usage["projected"];
    const double growth = number(projected, "calls") / number(total, "calls");
    expectCreditTakenOnce(projected, number(streaming, "usd") * growth, credit, "month end");
}

TEST_F(AdminSampleAgreementTest, TheAccountsAndTheCarListCountTheReportsCalls) {
    const Json usage = get("/api/admin/usage");
    double today = 0;
    double month = 0;
    const Json accounts = get("/api/tesla/accounts");
    for (const auto& account : accounts["accounts"]) {
        today += number(account["calls"], "today");
        month += number(account["calls"], "month");
    }
    EXPECT_EQ(today, number(usage["total"], "today_calls"));
    EXPECT_EQ(month, number(usage["total"], "calls"));
    const Json calls = get("/api/app/summary")["tesla"]["calls"];
    EXPECT_EQ(number(calls, "today"), number(usage["total"], "today_calls"));
    EXPECT_EQ(number(calls, "month"), number(usage["total"], "calls"));
}

// One member has one name and one month of calls at one price, whether the
// people card or the usage page shows them, and so has the assistant's row.
TEST_F(AdminSampleAgreementTest, ThePeopleAndTheReportNameAndPriceEachMemberAlike) {
    const Json usage = get("/api/admin/usage");
    const Json people = get("/api/admin/users")["users"];
    const auto personOf = [&](const Json& id) {
        for (const auto& person : people)
            if (person["id"] == id) return person;
        return Json();
    };
    ASSERT_FALSE(usage["users"].empty());
    for (const auto& row : usage["users"]) {
        SCOPED_TRACE(row.dump());
        const Json person = personOf(row["id"]);
        ASSERT_TRUE(person.is_object());
        EXPECT_EQ(person["email"], row["email"]);
        EXPECT_EQ(person["name"], row["name"]);
        EXPECT_EQ(number(person, "calls_month"), number(row, "calls"));
        EXPECT_NEAR(number(person, "usd_month"), number(row, "usd"), kCent);
    }
    EXPECT_EQ(personOf(1)["email"], server_.email()) << "the signed-in administrator's own entry";
    for (const auto& row : usage["ai"]["rows"])
        EXPECT_EQ(row["label"], personOf(std::stoi(row.value("who", "u0").substr(1)))["name"]);
}

TEST_F(AdminSampleAgreementTest, TelemetryCountsTheBilledSignalsAndOnlyTheCarsThatStream) {
    const Json usage = get("/api/admin/usage");
    const auto billed = [&](const std::string& vin) {
        for (const auto& car : usage["streaming"]["cars"])
            if (car.value("vin", "") == vin) return number(car, "signals");
        return 0.0;
    };
    // The cars that offer Disable, and the receiver's count of them.
    const auto streaming = [](const Json& status) {
        int configured = 0;
        for (const auto& car : status["vins"])
            if (car["config"]["data"].value("present", false)) ++configured;
        return configured;
    };
    Json status = get("/api/app/telemetry/status");
    for (const auto& car : status["vins"])
        EXPECT_EQ(number(car["stream"], "signalCount"), billed(car.value("vin", ""))) << car["vin"];
    EXPECT_EQ(streaming(status), 1);
    EXPECT_EQ(number(status["receiver"], "connections"), 1);

    ASSERT_EQ(post("/api/app/telemetry/disable", Json{{"vin", kNova}}).value("ok", false), true);
    status = get("/api/app/telemetry/status");
    EXPECT_EQ(streaming(status), 0);
    EXPECT_EQ(number(status["receiver"], "connections"), 0) << "no car streams any more";

    // Switched off and on, the receiver still counts no car.
    post("/api/app/telemetry/receiver", Json{{"enabled", false}});
    const Json receiver = post("/api/app/telemetry/receiver", Json{{"enabled", true}});
    EXPECT_EQ(number(receiver, "connections"), 0);
}

}  // namespace
}  // namespace qv::test
