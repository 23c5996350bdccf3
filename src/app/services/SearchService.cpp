#include "app/services/SearchService.h"

#include "core/cache/ResponseCache.h"
#include "core/net/API.h"

namespace qv::app {

std::string remoteSearchKey(const QString& query, const std::optional<std::string>& vin) {
    return "search|" + vin.value_or("") + "|" + query.toStdString();
}

void searchServer(const QString& query, const std::optional<std::string>& vin, double maxAgeSeconds,
                  const std::function<void(const SearchResponse&)>& deliver) {
    const std::string text = query.toStdString();
    const std::function<SearchResponse()> fetch = [text, vin] { return API::main().search(text, vin); };
    ResponseCache::load<SearchResponse>(remoteSearchKey(query, vin), maxAgeSeconds, false, fetch, deliver);
}

}  // namespace qv::app
