// One signal's history over a window, in buckets of the server's making.

#include "core/model/FieldHistory.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"

namespace qv {

HistoryResponse API::fetchBucketedHistory(const std::string& vin, std::string_view field, double from, double to,
                                          std::int64_t buckets) const {
    ApiPath path("/api/app/history");
    path.query("vin", endpoint::checkedVin(vin));
    path.query("field", field);
    path.query("from", endpoint::wholeMilliseconds(from));
    path.query("to", endpoint::wholeMilliseconds(to));
    path.query("buckets", buckets);
    return send<HistoryResponse>(makeRequest(path, "GET"));
}

}  // namespace qv
