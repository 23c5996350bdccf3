// The data and graphs pages' answers: the field catalogue, one field's
// history and the car's last full snapshot.

#include "core/model/FieldHistory.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"

namespace qv {

FieldsCatalog API::fetchFieldCatalog(std::string_view vin) const {
    ApiPath path("/api/app/fields");
    path.query("vin", endpoint::checkedVin(vin));
    return send<FieldsCatalog>(makeRequest(path, "GET"));
}

HistoryResponse API::fetchFieldHistory(const FieldHistoryQuery& query) const {
    ApiPath path("/api/app/history");
    path.query("vin", endpoint::checkedVin(query.vin));
    path.query("field", query.field);
    path.query("from", endpoint::wholeMilliseconds(query.from));
    path.query("to", endpoint::wholeMilliseconds(query.to));
    path.query("buckets", query.buckets);
    if (query.resolutionMs > 0) path.query("res", query.resolutionMs);
    return send<HistoryResponse>(makeRequest(path, "GET"));
}

LatestRaw API::fetchLatestRaw(std::string_view vin) const {
    return send<LatestRaw>(makeRequest(ApiPath("/api/app/latest").vin(vin), "GET"));
}

}  // namespace qv
