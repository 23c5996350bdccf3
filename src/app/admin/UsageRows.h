#pragma once
// The usage page's rows as texts, built from the server's report without
// widgets: the facts, captions and per-account rows of the Tesla API part
// (`TeslaUsageRows`) and of the assistant's part (`AIUsageRows`). The page
// lays them out; every figure but one share comes computed from the server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ApiUsage.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages::usage {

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

// "Tesla API · 2026-12 · UTC"; "this month" without a month in the report.
std::string sectionTitle(const std::string& part, const ApiUsage& report);

struct TeslaUsageRows {
    std::vector<UsageFact> facts;  // two columns, row by row
    std::string summary;
    bool partial = false;             // the streaming rate is unset
    std::vector<UsageAccount> users;  // then "Server / background", then "Total API"
    std::string streamingLabel;
    std::vector<UsageAccount> cars;
    std::string exclusions;

    static TeslaUsageRows of(const ApiUsage& report, const FormatContext& context = {});
};

struct AIUsageRows {
    std::vector<UsageFact> facts;
    std::string tokens;
    std::vector<UsageAccount> accounts;  // then "Everyone"
    std::string note;

    static AIUsageRows of(const AIUsage& usage, const FormatContext& context = {});
};

inline constexpr const char* kPerUserLabel = "Per user \u00b7 direct API calls";
inline constexpr const char* kPartialNote = "Streaming rate is unset. Costs and projections exclude streamed signals.";
inline constexpr const char* kEstimatesNote =
    "Estimates use your saved rates, before tax. Month-end extends the UTC month-to-date average and can change. "
    "Totals cover usage recorded by this server.";
inline constexpr const char* kAIPerUserLabel = "Per user \u00b7 questions submitted";
inline constexpr const char* kAIFooter =
    "UTC month to date \u00b7 month-end estimates extend the recorded average and can change.";
inline constexpr const char* kAIUnavailable = "AI usage is unavailable.";

}  // namespace qv::app::pages::usage
