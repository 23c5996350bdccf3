#include "app/services/DiagnosisService.h"

#include "app/model/Tasks.h"
#include "core/cache/ResponseCache.h"
#include "core/model/DiagnosisAssembly.h"
#include "core/model/Event.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/DiagnosisCalls.h"
#include "core/net/HistoryCalls.h"
#include "core/task/Cancellation.h"

namespace qv::app {
namespace {

constexpr int kSparkHours = 720;
constexpr int kSocBuckets = 720;

// Runs one part; any failure leaves the part absent.
template <class T, class Fetch>
std::function<void()> part(std::optional<T>& slot, Fetch fetch) {
    return [&slot, fetch] {
        try {
            slot = fetch();
        } catch (...) {
            slot.reset();
        }
    };
}

// A cache-first load that rethrows the fetch's failure only when nothing was shown.
template <class T>
DiagnosisLoad cacheFirst(const std::string& key, double maxAge, bool force, const std::function<T()>& fetch,
                         const std::function<void(const T&)>& deliver) {
    bool delivered = false;
    std::exception_ptr failure;
    const auto age = ResponseCache::load<T>(
        key, maxAge, force,
        [&]() -> T {
            try {
                return fetch();
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                failure = std::current_exception();
                throw;
            }
        },
        [&](const T& value) {
            delivered = true;
            deliver(value);
        });
    if (failure && !delivered) std::rethrow_exception(failure);
    if (!age && !delivered) return {false, std::nullopt};
    return {true, age};
}

}  // namespace

DiagnosisHistory DiagnosisService::fetchHistory(const std::string& vin, double nowMs) {
    const double from30 = nowMs - kDiagnosisMonthMs;
    const double from7 = nowMs - kDiagnosisWeekMs;
    const API api = API::main();
    DiagnosisParts parts;
    runParallel({
        part(parts.series, [&] { return fetchSpark(api, vin, diagnosisSparkFields(), kSparkHours); }),
        part(parts.events, [&] { return fetchDiagnosisEvents(api, vin, from30); }),
        part(parts.drives, [&] { return fetchDrives(api, vin, from30, nowMs); }),
        part(parts.charges, [&] { return fetchCharges(api, vin, from30, nowMs); }),
        part(parts.versions, [&] { return fetchFieldHistory(api, vin, "Version", from30, 0); }),
        part(parts.soc, [&] { return fetchFieldHistory(api, vin, "BatteryLevel", from30, kSocBuckets); }),
        part(parts.states, [&] { return fetchDiagnosisStates(api, vin, from7); }),
    });
    throwIfCancelled();
    if (parts.empty()) throw APIError::http(0, "Diagnosis history is unavailable right now.");
    return assembleDiagnosisHistory(vin, std::move(parts), from7);
}

DiagnosisLoad DiagnosisService::loadHistory(const std::string& vin, bool force, double nowMs,
                                            const std::function<void(const DiagnosisHistory&)>& deliver) {
    return cacheFirst<DiagnosisHistory>(
        historyCacheKey(vin), kHistoryMaxAgeSeconds, force, [&] { return fetchHistory(vin, nowMs); }, deliver);
}

DiagnosisLoad DiagnosisService::loadRecentAlerts(const std::string& vin, bool force,
                                                 const std::function<void(const std::vector<AppEvent>&)>& deliver) {
    return cacheFirst<std::vector<AppEvent>>(
        alertsCacheKey(vin), kAlertsMaxAgeSeconds, force,
        [&] { return fetchRecentEvents(API::main(), vin, kRecentAlertsLimit); }, deliver);
}

}  // namespace qv::app
