#pragma once
// The server's search, through the response cache. Blocking: workers only.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/model/Search.h"

namespace qv::app {

// "search|<VIN or empty>|<query>": one cache entry per text and car.
std::string remoteSearchKey(const QString& query, const std::optional<std::string>& vin);

// Asks the response cache for the query (at most `maxAgeSeconds` old), which
// asks the server ("/api/app/search?q=…&vin=…") when it has no fresh answer.
// `deliver` runs on this worker for each answer handed over: a known one at
// once, a fresh one when it arrives. When the server fails and no known
// answer was handed over, the server's error is thrown; a failed renewal of
// a known answer stays quiet (the answer is on screen).
void searchServer(const QString& query, const std::optional<std::string>& vin, double maxAgeSeconds,
                  const std::function<void(const SearchResponse&)>& deliver);

}  // namespace qv::app
