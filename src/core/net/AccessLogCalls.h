#pragma once
// The server's access log and the history it stores.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"
#include "core/net/EndpointRecords.h"

namespace qv {

class API;

AccessLogPage fetchAccessLog(const API& api, const AccessLogQuery& query);
// The two deletions throw an answer of "ok": false as a refusal: it deleted nothing.
ClearAccessLogResult clearAccessLog(const API& api, const std::string& keep);
StorageReport fetchStorage(const API& api);
// `keep` absent deletes all of the cars' history.
ClearHistoryResult clearHistory(const API& api, const std::optional<std::string>& keep,
                                const std::vector<std::string>& vins);

}  // namespace qv
