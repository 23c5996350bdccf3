#pragma once
// The usage page's rows as texts, built from the server's report without
// widgets: the facts, captions and per-account rows of the Tesla API part
// (`TeslaUsageRows`). The page lays them out; every figure but one share
// comes computed from the server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shared/UsageFigures.h"
#include "core/model/ApiUsage.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages::usage {

// The figures both tables share live with the assistant's part on the views
// floor, which the assistant's settings card shows as well.
using app::usage::accountFacts;
using app::usage::AIUsageRows;
using app::usage::kAIFooter;
using app::usage::kAIPerUserLabel;
using app::usage::kAIUnavailable;
using app::usage::shareText;
using app::usage::UsageAccount;
using app::usage::UsageFact;
using app::usage::usageUSDText;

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

inline constexpr const char* kPerUserLabel = "Per user \u00b7 direct API calls";
inline constexpr const char* kPartialNote = "Streaming rate is unset. Costs and projections exclude streamed signals.";
inline constexpr const char* kEstimatesNote =
    "Estimates use your saved rates, before tax. Month-end extends the UTC month-to-date average and can change. "
    "Totals cover usage recorded by this server.";

}  // namespace qv::app::pages::usage
