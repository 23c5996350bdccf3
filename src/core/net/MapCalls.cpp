#include "core/net/MapCalls.h"

#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"

namespace qv {

std::string periodRoutesPath(const std::string& vin, double fromMs, double toMs, std::int64_t offset,
                             const std::optional<std::string>& metric) {
    ApiPath path("/api/app/drives/routes");
    path.query("vin", endpoint::checkedVin(vin));
    path.query("from", endpoint::wholeMilliseconds(fromMs)).query("to", endpoint::wholeMilliseconds(toMs));
    path.query("offset", offset);
    if (metric) path.query("metric", *metric);
    return path.text();
}

HistoryRoutesPage fetchPeriodRoutesPage(const API& api, const std::string& vin, double fromMs, double toMs,
                                        std::int64_t offset, const std::optional<std::string>& metric) {
    return api.send<HistoryRoutesPage>(API::makeRequest(periodRoutesPath(vin, fromMs, toMs, offset, metric), "GET"));
}

}  // namespace qv
