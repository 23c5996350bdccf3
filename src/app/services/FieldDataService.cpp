#include "app/services/FieldDataService.h"

#include "app/services/FieldDataServiceLoad.h"
#include "core/fields/GraphChoices.h"
#include "core/model/FieldHistory.h"
#include "core/net/API.h"
#include "core/net/FieldCalls.h"

namespace qv::app {

CachedLoad FieldDataService::loadCatalog(const std::string& vin, bool force,
                                         const std::function<void(const FieldsCatalog&)>& deliver) {
    return cachedLoad<FieldsCatalog>(
        fields::catalogCacheKey(vin), kCatalogMaxAgeSeconds, force,
        [vin] { return fetchFieldCatalog(API::main(), vin); }, deliver);
}

CachedLoad FieldDataService::loadDetailHistory(const std::string& vin, const std::string& field, double hours,
                                               double nowMs,
                                               const std::function<void(const HistoryResponse&)>& deliver) {
    FieldHistoryQuery query{vin, field, nowMs - hours * 3'600'000, nowMs, kDetailBuckets, 0};
    return cachedLoad<HistoryResponse>(
        fields::detailHistoryCacheKey(vin, field, hours), kHistoryMaxAgeSeconds, false,
        [query] { return fetchFieldHistory(API::main(), query); }, deliver);
}

CachedLoad FieldDataService::loadSnapshot(const std::string& vin,
                                          const std::function<void(const LatestRaw&)>& deliver) {
    return cachedLoad<LatestRaw>(
        "latestRaw|" + vin, kSnapshotMaxAgeSeconds, false, [vin] { return fetchLatestRaw(API::main(), vin); }, deliver);
}

}  // namespace qv::app
