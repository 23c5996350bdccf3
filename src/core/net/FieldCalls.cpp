// The data and graphs pages' answers: the field catalogue, one field's
// history and the car's last full snapshot.

#include "core/net/FieldCalls.h"

#include "core/model/FieldHistory.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"

namespace qv {

FieldsCatalog fetchFieldCatalog(const API& api, std::string_view vin) {
    ApiPath path("/api/app/fields");
    path.query("vin", endpoint::checkedVin(vin));
    return api.send<FieldsCatalog>(API::makeRequest(path, "GET"));
}

HistoryResponse fetchFieldHistory(const API& api, const FieldHistoryQuery& query) {
    ApiPath path("/api/app/history");
    path.query("vin", endpoint::checkedVin(query.vin));
    path.query("field", query.field);
    path.query("from", endpoint::wholeMilliseconds(query.from));
    path.query("to", endpoint::wholeMilliseconds(query.to));
    path.query("buckets", query.buckets);
    if (query.resolutionMs > 0) path.query("res", query.resolutionMs);
    return api.send<HistoryResponse>(API::makeRequest(path, "GET"));
}

HistoryResponse fetchBucketedHistory(const API& api, const std::string& vin, std::string_view field, double from,
                                     double to, std::int64_t buckets) {
    ApiPath path("/api/app/history");
    path.query("vin", endpoint::checkedVin(vin));
    path.query("field", field);
    path.query("from", endpoint::wholeMilliseconds(from));
    path.query("to", endpoint::wholeMilliseconds(to));
    path.query("buckets", buckets);
    return api.send<HistoryResponse>(API::makeRequest(path, "GET"));
}

LatestRaw fetchLatestRaw(const API& api, std::string_view vin) {
    return api.send<LatestRaw>(API::makeRequest(ApiPath("/api/app/latest").vin(vin), "GET"));
}

}  // namespace qv
