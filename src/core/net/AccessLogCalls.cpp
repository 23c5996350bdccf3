// The server's access log and the history it stores.

#include "core/net/AccessLogCalls.h"

#include "core/model/AccessLog.h"
#include "core/model/Storage.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointRecords.h"
#include "core/net/EndpointSupport.h"

namespace qv {

AccessLogPage fetchAccessLog(const API& api, const AccessLogQuery& query) {
    ApiPath path("/api/admin/access-log");
    path.query("limit", query.limit);
    if (query.from) path.query("from", endpoint::wholeMilliseconds(*query.from));
    if (query.to) path.query("to", endpoint::wholeMilliseconds(*query.to));
    // Empty filters are not sent; the rest go as typed, untrimmed.
    const std::pair<std::string_view, const std::string&> texts[] = {
        {"q", query.q},
        {"ip", query.ip},
        {"country", query.country},
        {"status", query.status},
        {"platform", query.platform},
    };
    for (const auto& [name, value] : texts)
        if (!value.empty()) path.query(name, std::string_view(value));
    if (query.before) path.query("before", *query.before);
    return api.send<AccessLogPage>(API::makeRequest(path, "GET"));
}

ClearAccessLogResult clearAccessLog(const API& api, const std::string& keep) {
    return api.postConfirmed<ClearAccessLogResult>("/api/admin/access-log/clear", Json{{"keep", keep}});
}

StorageReport fetchStorage(const API& api) {
    return api.send<StorageReport>(API::makeRequest("/api/app/storage", "GET"));
}

ClearHistoryResult clearHistory(const API& api, const std::optional<std::string>& keep,
                                const std::vector<std::string>& vins) {
    Json body = Json::object();
    if (keep) body["keep"] = *keep;  // absent: delete everything
    body["vins"] = vins;
    return api.postConfirmed<ClearHistoryResult>("/api/app/clear_history", body);
}

}  // namespace qv
