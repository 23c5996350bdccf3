#pragma once
// Acting on a car (commands, wake), asking the server to poll again, and the
// global search. None of these goes through the response cache.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Lenient.h"
#include "core/model/RecordDeclarations.h"
#include "core/net/ApiAnswers.h"

namespace qv {

class API;

// POST "/api/app/command/<vin>/<command>" with the arguments as the body
// ("{}" when none). Returns the envelope (callers read "already"); an
// answer of "ok": false is thrown as a refusal.
OkResponse sendCommand(const API& api, std::string_view vin, std::string_view command,
                       const std::map<std::string, JSONValue>& arguments = {});
std::vector<CommandSpec> fetchCommands(const API& api);  // GET "/api/app/commands"
void wake(const API& api, std::string_view vin);         // POST "/api/app/wake/<vin>", no body
void requestRefresh(const API& api);                     // POST "/api/app/refresh", no body
// GET "/api/app/search?q=…&vin=…" ("vin" always present, empty without one).
SearchResponse search(const API& api, std::string_view query, const std::optional<std::string>& vin = std::nullopt);

}  // namespace qv
