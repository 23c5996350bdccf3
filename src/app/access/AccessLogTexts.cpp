#include "app/access/AccessLogTexts.h"

#include <cmath>

#include "core/text/CountryText.h"
#include "core/text/Format.h"

namespace qv::app::pages::access {

const std::vector<RangeOption>& rangeOptions() {
    static const std::vector<RangeOption> options{{1, "24 hours"}, {7, "7 days"}, {30, "30 days"}, {90, "90 days"}};
    return options;
}

const std::vector<LogOption>& statusOptions() {
    static const std::vector<LogOption> options{{"", "Any status"},
                                                {"2", "2xx \u00b7 ok"},
                                                {"3", "3xx \u00b7 redirect"},
                                                {"4", "4xx \u00b7 client error"},
                                                {"5", "5xx \u00b7 server error"}};
    return options;
}

const std::vector<LogOption>& deviceOptions() {
    static const std::vector<LogOption> options{{"web-desktop", "Web \u00b7 desktop"},
                                                {"web-mobile", "Web \u00b7 phone"},
                                                {"apple", "Apple apps"},
                                                {"ios", "iPhone"},
                                                {"macos", "Mac"},
                                                {"watchos", "Watch"},
                                                {"homey", "Homey"},
                                                {"bot", "Bots"},
                                                {"other", "Other"}};
    return options;
}

std::string countryOptionTitle(const std::optional<std::string>& code) {
    if (!code) return std::string(kMissing) + " " + std::string(kMissing);
    return countryFlag(code) + " " + countryName(*code);
}

double rowCount(const AccessLogRow& row) { return row.n.value_or(1); }

std::string countText(const AccessLogRow& row) {
    const double count = rowCount(row);
    return count > 1 ? "\u00d7" + formatGroupedInteger(count) : std::string();
}

std::optional<std::int64_t> averageMs(const AccessLogRow& row) {
    const double mean = row.ms_sum.value_or(0) / std::max(rowCount(row), 1.0);
    const double rounded = std::round(mean);  // halves away from zero
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

std::string averageText(const AccessLogRow& row) {
    const auto mean = averageMs(row);
    return mean ? std::to_string(*mean) + " ms" : std::string();
}

StatusTone statusTone(std::int64_t status) {
    if (status >= 500) return StatusTone::critical;
    if (status >= 400) return StatusTone::warning;
    return StatusTone::neutral;
}

std::string whoLabel(const AccessLogRow& row) {
    if (row.user) {
        if (row.user->name) return *row.user->name;
        if (row.user->email) return *row.user->email;
        return std::string(kMissing);
    }
    return row.link && *row.link != 0 ? "share link" : std::string(kMissing);
}

std::string platformLabel(const AccessLogRow& row) {
    if (!row.platform) return std::string(kMissing);
    for (const auto& option : deviceOptions())
        if (option.value == *row.platform) return option.title;
    return *row.platform;
}

LogStatusLine logStatusLine(bool loading, bool hasRows, bool hasError) {
    if (loading && !hasRows) return LogStatusLine::progress;
    if (hasError) return LogStatusLine::error;
    if (!hasRows) return LogStatusLine::nothingMatches;
    return LogStatusLine::none;
}

}  // namespace qv::app::pages::access
