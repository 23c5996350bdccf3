#pragma once
// Readers of the answers cached under "cache.<key>" in the shared suite.
// Absent when the key is missing or its data does not read.

#include <optional>
#include <string_view>

#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app {

std::optional<Summary> readCachedSummary(std::string_view key);
std::optional<Latest> readCachedLatest(std::string_view key);
std::optional<BatteryHealth> readCachedBattery(std::string_view key);
std::optional<store::WidgetReading> readCachedWidgetReading(std::string_view key);

// Writes a record as JSON under "cache.<key>".
void writeCache(std::string_view key, const std::string& json);

}  // namespace qv::app
