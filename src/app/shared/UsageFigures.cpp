#include "app/shared/UsageFigures.h"

#include <cmath>
#include <limits>

#include "core/text/Format.h"
#include "core/text/MoneyText.h"

namespace qv::app::usage {
namespace {

constexpr double kPercent = 100;

// An AI count arrives as a number of any kind: whole, truncated toward zero;
// what does not fit reads as 0.
std::int64_t wholeCount(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return 0;
    const double truncated = std::trunc(*value);
    if (truncated <= double(std::numeric_limits<std::int64_t>::min()) ||
        truncated >= double(std::numeric_limits<std::int64_t>::max()))
        return 0;
    return std::int64_t(truncated);
}

}  // namespace

std::string groupedCount(std::int64_t count, const FormatContext& context) {
    return formatGroupedInteger(double(count), context);
}

std::string usageUSDText(std::optional<double> amount, const FormatContext& context) {
    if (!amount) return "Not estimated";
    // A third digit only where it tells: "$0.125", but "$0.10" as "$1.95" beside it.
    const int digits = *amount > 0 && *amount < 1 ? 3 : 2;
    return formatMoneyUpTo(*amount, "USD", 2, digits, context);
}

std::optional<std::string> shareText(const UsageAccount& account, const FormatContext& context) {
    if (!account.totalUSD || *account.totalUSD <= 0 || !account.usd) return std::nullopt;
    return formatFixed(*account.usd / *account.totalUSD * kPercent, 1, context) + "% of API estimate";
}

std::vector<UsageFact> accountFacts(const UsageAccount& account, const FormatContext& context) {
    return {{"today", groupedCount(account.today, context)},
            {"this month", groupedCount(account.month, context)},
            {"estimated USD", usageUSDText(account.usd, context)}};
}

AIUsageRows AIUsageRows::of(const AIUsage& usage, const FormatContext& context) {
    const AIUsageRow total = usage.total.value_or(AIUsageRow{});
    const AIUsageSpan today = total.today.value_or(AIUsageSpan{});
    const AIUsageSpan month = total.month.value_or(AIUsageSpan{});
    const auto count = [&](std::optional<double> value) { return groupedCount(wholeCount(value), context); };
    AIUsageRows rows;
    rows.facts = {
        {"questions today", count(today.n)},
        {"questions this month", count(month.n)},
        {"month list-price estimate", usageUSDText(month.usd, context)},
        {"month-end estimate", usage.projected ? usageUSDText(usage.projected->usd, context) : "After day 1"},
    };
    rows.tokens = count(month.tokens_in) + " input \u00b7 " + count(month.tokens_out) +
                  " output tokens this month. Today: " + count(today.tokens_in) + " in \u00b7 " +
                  count(today.tokens_out) + " out \u00b7 " + usageUSDText(today.usd, context) + ".";
    for (const auto& row : usage.rows.value_or(std::vector<AIUsageRow>{})) {
        const AIUsageSpan rowToday = row.today.value_or(AIUsageSpan{});
        const AIUsageSpan rowMonth = row.month.value_or(AIUsageSpan{});
        rows.accounts.push_back(
            {row.label.value_or("Account"), wholeCount(rowToday.n), wholeCount(rowMonth.n), rowMonth.usd,
             count(rowMonth.tokens_in) + " input \u00b7 " + count(rowMonth.tokens_out) + " output tokens", month.usd});
    }
    rows.accounts.push_back({"Everyone", wholeCount(today.n), wholeCount(month.n), month.usd,
                             "Includes accounts, demo visitors and share links", std::nullopt});
    rows.note = usage.note.value_or(
        "Approximate API list-price estimates. Subscription usage is a comparison, not an extra bill.");
    return rows;
}

}  // namespace qv::app::usage
