// Acting on a car (commands, wake), asking the server to poll again, and the
// global search. None of these goes through the response cache.

#include "core/net/CommandCalls.h"

#include "core/model/Command.h"
#include "core/model/Search.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"

namespace qv {

OkResponse sendCommand(const API& api, std::string_view vin, std::string_view command,
                       const std::map<std::string, JSONValue>& arguments) {
    ApiPath path("/api/app/command");
    path.vin(vin).command(command);
    // Every argument keeps the JSON type the caller gave it; no arguments is "{}".
    Json body = Json::object();
    for (const auto& [name, value] : arguments) body[name] = value.toJson();
    OkResponse answer = api.postReturning<OkResponse>(path, body);
    // A refusal inside a 2xx answer must never read as a sent command.
    API::requireConfirmed(answer);
    return answer;
}

std::vector<CommandSpec> fetchCommands(const API& api) {
    return api.send<CommandsResponse>(API::makeRequest("/api/app/commands", "GET"))
        .commands.value_or(std::vector<CommandSpec>{});
}

void wake(const API& api, std::string_view vin) {
    api.sendConfirmed(API::makeRequest(ApiPath("/api/app/wake").vin(vin), "POST"));
}

void requestRefresh(const API& api) { api.sendConfirmed(API::makeRequest("/api/app/refresh", "POST")); }

SearchResponse search(const API& api, std::string_view query, const std::optional<std::string>& vin) {
    if (vin && !isValidVin(*vin)) throw APIError::http(0, "Not a valid car identifier.");
    ApiPath path("/api/app/search");
    path.query("q", query).query("vin", vin.value_or(""));
    return api.send<SearchResponse>(API::makeRequest(path, "GET"));
}

}  // namespace qv
