#pragma once
// Usage figures as texts, built from the server's report without widgets:
// the facts and per-account rows both usage tables share, and the
// assistant's part (`AIUsageRows`), which the usage page and the
// administrator's assistant card both show. Every figure but one share comes
// computed from the server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Assistant.h"
#include "core/text/FormatContext.h"

namespace qv::app::usage {

struct UsageFact {
    std::string title;
    std::string value;
    bool operator==(const UsageFact&) const = default;
};

struct UsageAccount {
    std::string name;
    std::int64_t today = 0;
    std::int64_t month = 0;
    std::optional<double> usd;
    std::string detail;
    std::optional<double> totalUSD;  // the whole this account's share is of
    bool operator==(const UsageAccount&) const = default;
};

// US dollars: "Not estimated" when absent; 3 fraction digits between 0 and 1
// (exclusive), else 2.
std::string usageUSDText(std::optional<double> amount, const FormatContext& context = {});
// "25.0% of API estimate", only with a positive whole and an amount.
std::optional<std::string> shareText(const UsageAccount& account, const FormatContext& context = {});
// The three figures under an account: today, this month, estimated USD.
std::vector<UsageFact> accountFacts(const UsageAccount& account, const FormatContext& context = {});
// A count with the locale's grouping.
std::string groupedCount(std::int64_t count, const FormatContext& context = {});

struct AIUsageRows {
    std::vector<UsageFact> facts;
    std::string tokens;
    std::vector<UsageAccount> accounts;  // then "Everyone"
    std::string note;

    static AIUsageRows of(const AIUsage& usage, const FormatContext& context = {});
};

inline constexpr const char* kAIPerUserLabel = "Per user \u00b7 questions submitted";
inline constexpr const char* kAIFooter =
    "UTC month to date \u00b7 month-end estimates extend the recorded average and can change.";
inline constexpr const char* kAIUnavailable = "AI usage is unavailable.";

}  // namespace qv::app::usage
