#pragma once
// The drives page's server work, for workers of the task utility: the drives
// of a period through the response cache, and the three trip changes. Each
// call blocks and throws the client's error. Every road that names a trip
// trims the name here, so the list, the sheets and the server agree.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Drive.h"
#include "core/model/DriveDetail.h"

namespace qv::app {

struct DrivesLoad {
    bool gotValue = false;  // a whole list was delivered
    bool partial = false;   // only the first pages were, and the rest failed
    bool cancelled = false;
};

struct DrivesService {
    static constexpr double kMaxAgeSeconds = 60;

    // Cache-first: `deliver` (on this worker) gets known drives at once and
    // fresh ones when the known are older than a minute, or `force`. With
    // nothing known, the drives that arrived show as they come: the first
    // page, then each time they have doubled (so the whole load stays linear
    // in the number of drives), then the whole list.
    static DrivesLoad load(const std::string& cacheKey, const std::optional<std::string>& vin, double fromMs,
                           double toMs, bool force, const std::function<void(const std::vector<Drive>&)>& deliver);

    static void merge(const std::vector<std::int64_t>& ids, const std::string& name);
    // The name the server answered with; empty when the trip has none now.
    static std::string rename(std::int64_t firstLegId, const std::string& name);
    static void split(std::int64_t firstLegId);
    static DriveDetail detail(std::int64_t id);  // with its route
};

}  // namespace qv::app
