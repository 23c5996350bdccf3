// Acting on a car (commands, wake), asking the server to poll again, and the
// global search. None of these goes through the response cache.

#include "core/model/Command.h"
#include "core/model/Search.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"

namespace qv {

OkResponse API::sendCommand(std::string_view vin, std::string_view command,
                            const std::map<std::string, JSONValue>& arguments) const {
    ApiPath path("/api/app/command");
    path.vin(vin).command(command);
    // Every argument keeps the JSON type the caller gave it; no arguments is "{}".
    Json body = Json::object();
    for (const auto& [name, value] : arguments) body[name] = value.toJson();
    OkResponse answer = postReturning<OkResponse>(path, body);
    // A refusal inside a 2xx answer must never read as a sent command.
    requireConfirmed(answer);
    return answer;
}

std::vector<CommandSpec> API::fetchCommands() const {
    return send<CommandsResponse>(makeRequest("/api/app/commands", "GET"))
        .commands.value_or(std::vector<CommandSpec>{});
}

void API::wake(std::string_view vin) const { sendConfirmed(makeRequest(ApiPath("/api/app/wake").vin(vin), "POST")); }

void API::requestRefresh() const { sendConfirmed(makeRequest("/api/app/refresh", "POST")); }

SearchResponse API::search(std::string_view query, const std::optional<std::string>& vin) const {
    if (vin && !isValidVin(*vin)) throw APIError::http(0, "Not a valid car identifier.");
    ApiPath path("/api/app/search");
    path.query("q", query).query("vin", vin.value_or(""));
    return send<SearchResponse>(makeRequest(path, "GET"));
}

}  // namespace qv
