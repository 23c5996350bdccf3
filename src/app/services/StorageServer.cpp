#include "app/services/StorageServer.h"

#include "core/net/API.h"
#include "core/net/AccessLogCalls.h"

namespace qv::app::storageserver {

StorageReport fetchStorage() { return qv::fetchStorage(API::main()); }

ClearHistoryResult clearHistory(const std::optional<std::string>& keep, const std::vector<std::string>& vins) {
    return qv::clearHistory(API::main(), keep, vins);
}

ClearAccessLogResult clearAccessLog(const std::string& keep) { return qv::clearAccessLog(API::main(), keep); }

}  // namespace qv::app::storageserver
