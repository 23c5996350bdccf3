#pragma once
// Which drives the page holds and whether it is loading: the keys of a car
// and period, its time window, and the state a cache-first load moves
// through. The caller runs the load and reports each step; every step carries
// the key the load started with, so a late answer for another car or period
// never lands.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "app/model/DriveScope.h"

namespace qv::app {

struct DriveRange {
    std::string vin;  // empty: no car selected
    QString preset;   // "1d" … "All" or "custom"
    double customFromSeconds = 0;
    double customToSeconds = 0;

    // "<vin>|7d", or "<vin>|<from s>-<to s>" for a custom range.
    std::string rangeKey() const;
    // "drives|<vin or all>|<rangeKey>".
    std::string cacheKey() const;
    // The window in ms; a custom range that does not run forward falls back
    // to the preset table (its last 30 days).
    struct Window {
        double from = 0;
        double to = 0;
    };
    Window window(std::optional<double> nowMs = std::nullopt) const;
};

struct DriveLoadState {
    DriveList list;
    std::string dataKey;
    bool loading = true;
    bool loadFailed = false;
    // Counts the lists held: anything made from `list` is stale once it moves.
    std::uint64_t generation = 0;

    // A load begins; true when it belongs to another key than the data held,
    // which is then dropped (the page also clears its picks and row cap).
    bool begin(const std::string& rangeKey);
    // The cache delivered drives for the load of `startedKey`.
    void deliver(const std::string& startedKey, const std::string& currentKey, std::vector<Drive> fetched,
                 double windowEndMs);
    // The same with the list already built (on the worker that fetched it).
    void deliver(const std::string& startedKey, const std::string& currentKey, DriveList built);
    // The load ended; `gotValue` false when no whole list could be shown,
    // `partial` when its first pages were and the rest failed.
    void finish(const std::string& startedKey, const std::string& currentKey, bool cancelled, bool gotValue,
                bool partial = false);

    // The entries of the current key, or none while the held data is another's.
    const std::vector<DriveItem>& itemsFor(const std::string& currentKey) const;
};

}  // namespace qv::app
