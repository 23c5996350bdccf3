#pragma once
// The access log page's words: its option lists and the texts of one row and
// of the status line, from the records alone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/AccessLog.h"

namespace qv::app::pages::access {

struct LogOption {
    std::string value;
    std::string title;
};

struct RangeOption {
    int days;
    std::string title;
};

const std::vector<RangeOption>& rangeOptions();
const std::vector<LogOption>& statusOptions();  // "" first: any status
const std::vector<LogOption>& deviceOptions();  // the device kinds the server stores

// "🇩🇪 Germany" for a summary's country; "— —" for one without a key.
std::string countryOptionTitle(const std::optional<std::string>& code);

// The row's folded request count; 1 when absent.
double rowCount(const AccessLogRow& row);
// "×58" when the row folds more than one request; empty otherwise.
std::string countText(const AccessLogRow& row);
// The mean duration in whole milliseconds, halves away from zero; absent when
// it does not fit (an absurd total), which the row then leaves out.
std::optional<std::int64_t> averageMs(const AccessLogRow& row);
std::string averageText(const AccessLogRow& row);

enum class StatusTone { neutral, warning, critical };
StatusTone statusTone(std::int64_t status);

// The member's name or e-mail, "share link", or "—".
std::string whoLabel(const AccessLogRow& row);
// The device option's title, the platform as sent, or "—".
std::string platformLabel(const AccessLogRow& row);

// What the line above the rows shows.
enum class LogStatusLine { progress, error, nothingMatches, none };
LogStatusLine logStatusLine(bool loading, bool hasRows, bool hasError);

}  // namespace qv::app::pages::access
