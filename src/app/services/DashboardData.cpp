#include "app/services/DashboardData.h"

#include <algorithm>
#include <chrono>

#include "app/model/Tasks.h"
#include "core/cache/ResponseCache.h"
#include "core/model/Charge.h"
#include "core/model/Dashboard.h"
#include "core/model/Drive.h"
#include "core/net/API.h"
#include "core/net/CommandCalls.h"
#include "core/net/HistoryCalls.h"
#include "core/net/PushCalls.h"
#include "core/task/Cancellation.h"

namespace qv::app {

namespace {

double nowMs() {
    return double(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

bool isCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const Cancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Runs one part, keeping its value or its failure.
template <class T, class Fetch>
std::function<void()> partRunner(DashboardData::Part<T>& part, Fetch fetch) {
    return [&part, fetch] {
        try {
            part.value = fetch();
        } catch (...) {
            part.error = std::current_exception();
        }
    };
}

}  // namespace

std::string DashboardData::cacheKey(const std::string& vin) { return "dash.side|" + vin; }

SideData DashboardData::combine(const std::string& vin, Part<Spark> spark, Part<std::vector<ChargeSession>> charges,
                                Part<std::vector<Drive>> drives, const std::optional<SideData>& previous) {
    for (const auto* error : {&spark.error, &charges.error, &drives.error})
        if (isCancellation(*error)) throw Cancelled();
    if (!spark.value && !charges.value && !drives.value)
        std::rethrow_exception(spark.error ? spark.error : charges.error ? charges.error : drives.error);
    // Only the same car's earlier rows may stand in for a part that failed.
    const SideData* before = previous && previous->vin == vin ? &*previous : nullptr;
    SideData out;
    out.vin = vin;
    if (spark.value)
        out.spark = std::move(*spark.value);
    else if (before)
        out.spark = before->spark;
    if (charges.value)
        out.charges = std::move(*charges.value);
    else if (before)
        out.charges = before->charges;
    if (drives.value)
        out.drives = std::move(*drives.value);
    else if (before)
        out.drives = before->drives;
    return out;
}

SideData DashboardData::fetch(const std::string& vin, double sinceMs, const std::optional<SideData>& previous) {
    Part<Spark> spark;
    Part<std::vector<ChargeSession>> charges;
    Part<std::vector<Drive>> drives;
    const std::vector<std::string> fields(kSparkSignals.begin(), kSparkSignals.end());
    runParallel({
        partRunner(spark, [&] { return fetchSpark(API::main(), vin, fields, kSparkHours); }),
        partRunner(charges, [&] { return fetchCharges(API::main(), vin, sinceMs, nowMs()); }),
        partRunner(drives, [&] { return fetchDrives(API::main(), vin, sinceMs, nowMs()); }),
    });
    throwIfCancelled();
    return combine(vin, std::move(spark), std::move(charges), std::move(drives), previous);
}

void DashboardData::load(const std::string& vin, bool force, double now,
                         const std::function<void(const SideData&)>& deliver) {
    // The cache hands over what it knows before it fetches: that value is
    // what a failing part falls back on.
    std::optional<SideData> known;
    const double sinceMs = now - kHistoryWindowMs;
    ResponseCache::load<SideData>(
        cacheKey(vin), kMaxAgeSeconds, force, [&] { return fetch(vin, sinceMs, known); },
        [&](const SideData& value) {
            known = value;
            deliver(value);
        });
}

void DashboardData::wake(const std::string& vin) { qv::wake(API::main(), vin); }

void DashboardData::requestRefresh() { qv::requestRefresh(API::main()); }

void DashboardData::saveLayout(const std::vector<std::string>& order, std::vector<std::string> hidden) {
    std::sort(hidden.begin(), hidden.end());
    saveDashboardLayout(API::main(), order, hidden);
}

}  // namespace qv::app
