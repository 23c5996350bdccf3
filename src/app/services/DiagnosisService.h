#pragma once
// The Diagnosis page's server work, for workers of the task utility: the
// car's diagnosis history (seven requests side by side, any of which may
// fail) and its recent alerts, each cache-first under a key of its own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/DiagnosisHistory.h"
#include "core/model/Event.h"

namespace qv::app {

// How a cache-first load ended.
struct DiagnosisLoad {
    // False when nothing was asked or shown: no session, or the session changed.
    bool settled = true;
    std::optional<double> age;
};

struct DiagnosisService {
    static constexpr double kHistoryMaxAgeSeconds = 600;
    static constexpr double kAlertsMaxAgeSeconds = 60;
    static constexpr std::int64_t kRecentAlertsLimit = 200;

    static std::string historyCacheKey(const std::string& vin) { return "diagExtras|" + vin; }
    static std::string alertsCacheKey(const std::string& vin) { return "events|recent200|" + vin; }

    // The seven requests at once; throws "Diagnosis history is unavailable
    // right now." only when every one of them failed.
    static DiagnosisHistory fetchHistory(const std::string& vin, double nowMs);

    // Cache-first; `deliver` (on this worker) gets a known answer at once and
    // a fresh one when the known one is too old, or `force`. Throws the
    // server's error when it failed and nothing could be shown.
    static DiagnosisLoad loadHistory(const std::string& vin, bool force, double nowMs,
                                     const std::function<void(const DiagnosisHistory&)>& deliver);
    static DiagnosisLoad loadRecentAlerts(const std::string& vin, bool force,
                                          const std::function<void(const std::vector<AppEvent>&)>& deliver);
};

}  // namespace qv::app
