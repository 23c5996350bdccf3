#pragma once
// The data and graphs pages' server work, for workers of the task utility:
// the field catalogue, a field's history and the raw snapshot, each through
// the response cache. `deliver` runs on the worker, once for a known answer
// and again for a fresh one; the caller hands it to the main thread.
//
// A failed fetch leaves the known answer in place and is reported with the
// error, so that the page can say so beside what it still shows.

#include <exception>
#include <functional>
#include <string>

#include "core/model/FieldHistory.h"

namespace qv::app {

// How a cache-first load ended.
struct CachedLoad {
    bool delivered = false;    // an answer reached `deliver`
    std::exception_ptr error;  // the fetch failed (a known answer may still have been delivered)
};

struct FieldDataService {
    static constexpr double kCatalogMaxAgeSeconds = 600;
    static constexpr double kHistoryMaxAgeSeconds = 60;
    static constexpr double kSnapshotMaxAgeSeconds = 15;
    static constexpr int kDetailBuckets = 300;

    static CachedLoad loadCatalog(const std::string& vin, bool force,
                                  const std::function<void(const FieldsCatalog&)>& deliver);
    // The field detail sheet's history: the `hours` up to `nowMs`.
    static CachedLoad loadDetailHistory(const std::string& vin, const std::string& field, double hours, double nowMs,
                                        const std::function<void(const HistoryResponse&)>& deliver);
    static CachedLoad loadSnapshot(const std::string& vin, const std::function<void(const LatestRaw&)>& deliver);
};

}  // namespace qv::app
