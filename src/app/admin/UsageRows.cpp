#include "app/admin/UsageRows.h"

#include "core/text/CountText.h"

namespace qv::app::pages::usage {
namespace {

std::string grouped(std::int64_t count, const FormatContext& context) {
    return app::usage::groupedCount(count, context);
}

std::string plain(std::optional<std::int64_t> count) { return std::to_string(count.value_or(0)); }

std::string callsDetail(const std::optional<std::int64_t>& data, const std::optional<std::int64_t>& command,
                        const std::optional<std::int64_t>& wake) {
    return plain(data) + " data \u00b7 " + plain(command) + " commands \u00b7 " + plain(wake) + " wakes";
}

}  // namespace

std::string sectionTitle(const std::string& part, const ApiUsage& report) {
    return part + " \u00b7 " + report.month.value_or("this month") + " \u00b7 UTC";
}

TeslaUsageRows TeslaUsageRows::of(const ApiUsage& report, const FormatContext& context) {
    const ApiUsage::Bucket total = report.total.value_or(ApiUsage::Bucket{});
    const auto money = [&](std::optional<double> amount) { return usageUSDText(amount, context); };
    TeslaUsageRows rows;
    rows.facts = {
        {"API calls today", grouped(total.today_calls.value_or(0), context)},
        {"API calls this month", grouped(total.calls.value_or(0), context)},
        {"before monthly credit", money(total.gross_usd ? total.gross_usd : total.usd)},
        {"after monthly credit", money(total.net_usd)},
        {"month-end after credit", report.projected ? money(report.projected->net_usd) : "After day 1"},
        {"credit remaining", money(total.credit_remaining_usd)},
    };
    const auto streamingUSD = report.streaming ? report.streaming->usd : std::nullopt;
    rows.summary = "Today: " + money(total.today_gross_usd) + " before credit. Month: API " + money(total.usd) +
                   " + streaming " + money(streamingUSD) + ". Credit used " + money(total.credit_used_usd) + " of " +
                   money(report.free_credit_usd) + ".";
    rows.partial = report.partial.value_or(false);
    for (const auto& user : report.users.value_or(std::vector<ApiUsage::PerUser>{}))
        rows.users.push_back({user.email ? *user.email : "Account #" + std::to_string(user.id),
                              user.today_calls.value_or(0), user.calls.value_or(0), user.usd,
                              callsDetail(user.data, user.command, user.wake), total.usd});
    const ApiUsage::Bucket system = report.system.value_or(ApiUsage::Bucket{});
    rows.users.push_back({"Server / background", system.today_calls.value_or(0), system.calls.value_or(0), system.usd,
                          "Polling and activity without a signed-in request", total.usd});
    rows.users.push_back({"Total API", total.today_calls.value_or(0), total.calls.value_or(0), total.usd,
                          callsDetail(total.data, total.command, total.wake), std::nullopt});
    const auto signalCount = report.streaming ? report.streaming->signal_count : std::nullopt;
    rows.streamingLabel =
        "Shared streaming \u00b7 " + formatCount(double(signalCount.value_or(0)), "signal", "signals", context);
    if (report.streaming && report.streaming->cars)
        for (const auto& car : *report.streaming->cars)
            rows.cars.push_back({car.name ? *car.name : car.vin, car.today_signals.value_or(0),
                                 car.signal_count.value_or(0), car.usd, "Streamed signals \u00b7 counted once per car",
                                 std::nullopt});
    rows.exclusions =
        "Per-user costs cover direct requests. Background calls and streaming are shared; monthly credit is applied "
        "once to the combined total. " +
        plain(total.excluded) + " known HTTP 5xx responses excluded from costs; " + plain(total.legacy) +
        " older calls have no response status. Older command classifications and endpoint exemptions may differ "
        "from Tesla billing.";
    return rows;
}

}  // namespace qv::app::pages::usage
