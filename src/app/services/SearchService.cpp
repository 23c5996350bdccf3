#include "app/services/SearchService.h"

#include "core/cache/ResponseCache.h"
#include "core/model/Search.h"
#include "core/net/API.h"
#include "core/net/CommandCalls.h"
#include "core/task/Cancellation.h"

namespace qv::app {

std::string remoteSearchKey(const QString& query, const std::optional<std::string>& vin) {
    return "search|" + vin.value_or("") + "|" + query.toStdString();
}

void searchServer(const QString& query, const std::optional<std::string>& vin, double maxAgeSeconds,
                  const std::function<void(const SearchResponse&)>& deliver) {
    const std::string text = query.toStdString();
    std::exception_ptr failure;
    bool delivered = false;
    const std::function<SearchResponse()> fetch = [text, vin, &failure] {
        try {
            return search(API::main(), text, vin);
        } catch (const Cancelled&) {
            throw;
        } catch (...) {
            failure = std::current_exception();
            throw;
        }
    };
    const std::function<void(const SearchResponse&)> handOver = [&](const SearchResponse& answer) {
        delivered = true;
        deliver(answer);
    };
    ResponseCache::load<SearchResponse>(remoteSearchKey(query, vin), maxAgeSeconds, false, fetch, handOver);
    if (failure && !delivered) std::rethrow_exception(failure);
}

}  // namespace qv::app
