#pragma once
// The charges page's server work, for workers of the task utility: the
// charging history and the stationary drain of a car and period, each through
// the response cache under a key of the page's range. The cache is a hook so
// that tests can watch the keys and hand values over themselves.

#include <functional>
#include <optional>
#include <string>

#include "core/model/ChargingHistory.h"
#include "core/model/Drain.h"

namespace qv::app {

struct ChargingData {
    static constexpr double kMaxAgeSeconds = 60;

    // "charging-v2|<vin or all>|<range key>".
    static std::string historyKey(const std::optional<std::string>& vin, const std::string& rangeKey);
    // "drain|<vin>|<range key>".
    static std::string drainKey(const std::string& vin, const std::string& rangeKey);

    template <class T>
    using Cache =
        std::function<std::optional<double>(const std::string& key, bool force, const std::function<T()>& fetch,
                                            const std::function<void(const T&)>& deliver)>;

    // Blocking, cache-first: the known value at once, then a fresh one when
    // the known one is older than a minute (or `force`); `deliver` runs on
    // the worker. Returns the age of what was delivered last; absent when
    // nothing could be delivered.
    static std::optional<double> loadHistory(const std::optional<std::string>& vin, double from, double to,
                                             const std::string& rangeKey, bool force,
                                             const std::function<void(const ChargingFull&)>& deliver);
    static std::optional<double> loadDrain(const std::string& vin, double from, double to, const std::string& rangeKey,
                                           bool force, const std::function<void(const DrainReport&)>& deliver);

    // Tests: replace the response cache (empty restores it).
    static void setHistoryCacheForTesting(Cache<ChargingFull> cache);
    static void setDrainCacheForTesting(Cache<DrainReport> cache);
};

}  // namespace qv::app
