#include "app/services/ChargingData.h"

#include <mutex>

#include "core/cache/ResponseCache.h"
#include "core/model/ChargingHistory.h"
#include "core/model/Drain.h"
#include "core/net/API.h"
#include "core/net/ReportCalls.h"

namespace qv::app {
namespace {

std::mutex hooksMutex;
ChargingData::Cache<ChargingFull> historyHook;
ChargingData::Cache<DrainReport> drainHook;

template <class T>
ChargingData::Cache<T> cacheOf(const ChargingData::Cache<T>& hook) {
    std::lock_guard lock(hooksMutex);
    if (hook) return hook;
    return [](const std::string& key, bool force, const std::function<T()>& fetch,
              const std::function<void(const T&)>& deliver) {
        return ResponseCache::load<T>(key, ChargingData::kMaxAgeSeconds, force, fetch, deliver);
    };
}

}  // namespace

std::string ChargingData::historyKey(const std::optional<std::string>& vin, const std::string& rangeKey) {
    return "charging-v2|" + vin.value_or("all") + "|" + rangeKey;
}

std::string ChargingData::drainKey(const std::string& vin, const std::string& rangeKey) {
    return "drain|" + vin + "|" + rangeKey;
}

std::optional<double> ChargingData::loadHistory(const std::optional<std::string>& vin, double from, double to,
                                                const std::string& rangeKey, bool force,
                                                const std::function<void(const ChargingFull&)>& deliver) {
    const auto cache = cacheOf(historyHook);
    return cache(
        historyKey(vin, rangeKey), force, [vin, from, to] { return fetchChargingFull(API::main(), from, to, vin); },
        deliver);
}

std::optional<double> ChargingData::loadDrain(const std::string& vin, double from, double to,
                                              const std::string& rangeKey, bool force,
                                              const std::function<void(const DrainReport&)>& deliver) {
    const auto cache = cacheOf(drainHook);
    return cache(
        drainKey(vin, rangeKey), force, [vin, from, to] { return fetchDrain(API::main(), vin, from, to); }, deliver);
}

void ChargingData::setHistoryCacheForTesting(Cache<ChargingFull> cache) {
    std::lock_guard lock(hooksMutex);
    historyHook = std::move(cache);
}

void ChargingData::setDrainCacheForTesting(Cache<DrainReport> cache) {
    std::lock_guard lock(hooksMutex);
    drainHook = std::move(cache);
}

}  // namespace qv::app
