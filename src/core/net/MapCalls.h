#pragma once
// The maps' reads: one page of a period's recorded routes. Every query value
// goes through the one query encoder.

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/HistoryRoutes.h"

namespace qv {

class API;

// "/api/app/drives/routes?vin=…&from=…&to=…&offset=…", then "&metric=…" for
// a metric other than consumption (its raw value; absent: consumption, the
// server's default). Times are whole milliseconds, cut toward zero.
std::string periodRoutesPath(const std::string& vin, double fromMs, double toMs, std::int64_t offset,
                             const std::optional<std::string>& metric);

HistoryRoutesPage fetchPeriodRoutesPage(const API& api, const std::string& vin, double fromMs, double toMs,
                                        std::int64_t offset, const std::optional<std::string>& metric);

}  // namespace qv
