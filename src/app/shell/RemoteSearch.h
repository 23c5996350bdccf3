#pragma once
// The palette's two server calls, blocking (workers only): the car command
// list and the search, the latter through the response cache.

#include "core/model/Command.h"
#include "core/model/Search.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::app::shell {

// GET "/api/app/commands"; the empty list when the answer holds none.
std::vector<CommandSpec> fetchPaletteCommands();

// "search|<VIN or empty>|<query>": one cache entry per text and car.
std::string remoteSearchKey(const QString& query, const std::optional<std::string>& vin);

// Asks the response cache for the query (at most `maxAgeSeconds` old), which
// asks the server ("/api/app/search?q=…&vin=…") when it has no fresh answer.
// `deliver` runs on this worker for each answer handed over: a known one at
// once, a fresh one when it arrives. A failure delivers nothing.
void searchServer(const QString& query, const std::optional<std::string>& vin, double maxAgeSeconds,
                  const std::function<void(const SearchResponse&)>& deliver);

// Queries shorter than this many characters (as the member sees them) never
// reach the server.
inline constexpr int kMinimumRemoteQuery = 2;
int visibleCharacterCount(const QString& text);

}  // namespace qv::app::shell
