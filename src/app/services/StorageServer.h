#pragma once
// What the storage page asks of the server: the report of the history it
// holds and the two deletions, forwarded to the client's calls. Blocking:
// workers only; each throws on failure, a refused deletion too.

#include <optional>
#include <string>
#include <vector>

#include "core/model/Storage.h"
#include "core/net/EndpointRecords.h"

namespace qv::app::storageserver {

StorageReport fetchStorage();
// `keep` absent deletes all of the cars' history; no `vins`: every car.
ClearHistoryResult clearHistory(const std::optional<std::string>& keep, const std::vector<std::string>& vins);
ClearAccessLogResult clearAccessLog(const std::string& keep);

}  // namespace qv::app::storageserver
