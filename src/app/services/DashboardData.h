#pragma once
// The dashboard's server work, for workers of the task utility: its side data
// (the day's trend series, the charges and drives of the last 30 days),
// cached per car, and the toolbar's wake and refresh, and the layout save.
//
// The side data is loaded in three parts at once. A part that fails keeps
// what the previous value of the same car held for it; when all three fail,
// the load fails, so that the cache keeps its value; a cancelled load is
// never stored.

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/SideData.h"

namespace qv::app {

struct DashboardData {
    // The signals of the trend strips, in the order the server is asked.
    static constexpr std::array<const char*, 7> kSparkSignals = {
        "BatteryLevel", "InsideTemp", "OutsideTemp", "ACChargingPower", "VehicleSpeed", "ChargerVoltage", "PowerDraw"};
    static constexpr int kSparkHours = 24;
    static constexpr double kMaxAgeSeconds = 60;
    static constexpr double kHistoryWindowMs = 2'592'000'000;  // 30 days

    // "dash.side|<vin>"; the cache files it under the session.
    static std::string cacheKey(const std::string& vin);

    // One part as it came back: its value or its failure.
    template <class T>
    struct Part {
        std::optional<T> value;
        std::exception_ptr error;
    };
    using Spark = std::map<std::string, std::vector<SparkPoint>>;

    // The three parts as one value of `vin`. Throws the first failure when
    // all three failed, and `Cancelled` when any part was cancelled.
    static SideData combine(const std::string& vin, Part<Spark> spark, Part<std::vector<ChargeSession>> charges,
                            Part<std::vector<Drive>> drives, const std::optional<SideData>& previous);

    // Blocking: the three requests in parallel, combined as above.
    static SideData fetch(const std::string& vin, double sinceMs, const std::optional<SideData>& previous);

    // Blocking, cache-first: delivers the known value at once, then a fresh
    // one when the known one is older than a minute (or `force`). `deliver`
    // runs on the worker.
    static void load(const std::string& vin, bool force, double nowMs,
                     const std::function<void(const SideData&)>& deliver);

    static void wake(const std::string& vin);
    static void requestRefresh();
    // POST "/api/app/layout"; `hidden` goes out sorted.
    static void saveLayout(const std::vector<std::string>& order, std::vector<std::string> hidden);
};

}  // namespace qv::app
