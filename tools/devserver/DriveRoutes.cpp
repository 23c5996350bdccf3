// The drive endpoints: the drive list page by page, one drive with its
// samples, and the trip changes, which the drive log records.

#include <charconv>
#include <fstream>
#include <sstream>

#include "Clock.h"
#include "DriveLog.h"
#include "Routes.h"
#include "SampleDrive.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> queryText(const RouteRequest& request, const char* name) {
    if (!request.http.has_param(name)) return std::nullopt;
    return request.http.get_param_value(name);
}

std::optional<Json> sampleFile(const ServerState& state, const std::string& file) {
    std::ifstream in(state.dataDir() / file, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) return std::nullopt;
    try {
        return parseJson(text.str());
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

Reply drives(ServerState& state, const RouteRequest& request) {
    const auto from = wholeNumber(queryText(request, "from").value_or(""));
    const auto to = wholeNumber(queryText(request, "to").value_or(""));
    const auto start = wholeNumber(queryText(request, "offset").value_or("0"));
    if (!from || !to || !start || *start < 0) return invalidRequest("Send from, to and offset as whole numbers.");
    const auto vin = queryText(request, "vin");
    if (vin && !isValidVin(*vin)) return errorReply(404, "unknown_vehicle", "No car with this VIN on this account.");

    const auto rows = listedDrives(state, vin, double(*from), double(*to), nowMs());
    const std::size_t pageSize = state.driveLog.pageSize();
    const auto first = std::size_t(*start);
    Json page = Json::array();
    for (std::size_t i = first; i < rows.size() && i < first + pageSize; ++i) page.push_back(rows[i]);
    Json answer{{"drives", std::move(page)}};
    if (first + pageSize < rows.size()) answer["nextOffset"] = first + pageSize;
    return jsonReply(200, answer);
}

Reply driveDetail(ServerState& state, const RouteRequest& request) {
    const auto id = wholeNumber(request.params.at("id"));
    if (!id) return errorReply(404, "not_found", "No such drive.");
    // A drive of the sample file has its own recorded samples.
    if (auto found = sampleFile(state, "drive-" + std::to_string(*id) + ".json")) return jsonReply(200, *found);
    auto row = state.driveLog.drive(*id);
    if (!row) row = journeyDrive(state, *id, nowMs());
    if (!row) return errorReply(404, "not_found", "No such drive.");
    return jsonReply(200, generatedDriveDetail(*row));
}

Reply refusedOr(const std::optional<std::string>& refusal, Json answer) {
    if (refusal) return jsonReply(200, Json{{"ok", false}, {"error", "refused"}, {"message", *refusal}});
    return jsonReply(200, answer);
}

Reply mergeDrives(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !(*body)["ids"].is_array() || (*body)["ids"].size() < 2)
        return invalidRequest("Choose at least two drives to merge.");
    std::vector<std::int64_t> ids;
    for (const auto& id : (*body)["ids"]) {
        if (!id.is_number_integer()) return invalidRequest("Drive ids are whole numbers.");
        ids.push_back(id.get<std::int64_t>());
    }
    std::optional<std::string> name;
    if (body->contains("name")) {
        if (!(*body)["name"].is_string()) return invalidRequest("A trip's name is text.");
        name = (*body)["name"].get<std::string>();
    }
    // A drive the log does not hold is one of the car on a drive.
    const auto vin = state.driveLog.drive(ids.front())
                         .value_or(Json::object())
                         .value("vin", sampleDrivingVin(state).value_or(std::string()));
    Json answer{{"ok", true}, {"vin", vin}, {"trip_id", ids.front()}, {"ids", (*body)["ids"]}};
    if (name) answer["name"] = *name;
    return refusedOr(state.driveLog.merge(ids, name), answer);
}

Reply renameTrip(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !(*body)["id"].is_number_integer() || !(*body)["name"].is_string())
        return invalidRequest("Send the trip's id and its new name.");
    const auto id = (*body)["id"].get<std::int64_t>();
    const auto name = (*body)["name"].get<std::string>();
    return refusedOr(state.driveLog.rename(id, name), Json{{"ok", true}, {"trip_id", id}, {"name", name}});
}

Reply splitTrip(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !(*body)["id"].is_number_integer()) return invalidRequest("Send the trip's id.");
    const auto id = (*body)["id"].get<std::int64_t>();
    return refusedOr(state.driveLog.split(id), Json{{"ok", true}, {"trip_id", id}});
}

const Route kDriveRoutes[] = {
    {"GET", "/api/app/drives", drives},
    {"GET", "/api/app/drive/:id", driveDetail},
    {"POST", "/api/app/drives/merge", mergeDrives},
    {"POST", "/api/app/drives/trip-name", renameTrip},
    {"POST", "/api/app/drives/split", splitTrip},
};

}  // namespace

std::span<const Route> driveRoutes() { return kDriveRoutes; }

}  // namespace qv::devserver
