// Administration and settings endpoints: people and access, Tesla accounts,
// the access log and stored history, period reports,
// places, push devices, rates and the dashboard layout. Most answer a sample
// file; a few page, pick a car's file or echo what they were sent.

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "Routes.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

constexpr std::size_t kChargingPageSize = 2;  // small, so that the sample history has pages

// A file name as a template argument, so that a table line can name its sample.
template <std::size_t N>
struct FileName {
    char text[N];
    constexpr FileName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

Reply noSample() { return errorReply(500, "no_sample_data", "This endpoint has no sample data."); }

Reply sample(const ServerState& state, std::string_view file) {
    auto json = readSampleJson(state, file);
    return json ? jsonReply(200, *json) : noSample();
}

// "/api/app/…" is guarded by the dispatcher; the administration paths are not.
std::optional<Reply> refuseNonAdmin(const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only administrators may do this.");
    return std::nullopt;
}

Reply adminSample(ServerState& state, const RouteRequest& request, std::string_view file) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    return sample(state, file);
}

Reply adminAction(ServerState&, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    return okReply();
}

bool isWholeNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Reply adminActionOnId(ServerState& state, const RouteRequest& request) {
    if (!isWholeNumber(request.params.at("id"))) return errorReply(404, "not_found", "No such entry.");
    return adminAction(state, request);
}

// ---- Tesla accounts and cars ---------------------------------------------

Reply removal(ServerState& state, const RouteRequest& request, Json removed) {
    const auto body = request.jsonBody();
    const auto flag = body ? body->find("delete_history") : Json::const_iterator{};
    if (!body || flag == body->end() || !flag->is_boolean()) return invalidRequest("\"delete_history\" is required.");
    auto answer = readSampleJson(state, "car-removal.json");
    if (!answer) return noSample();
    if (!removed.is_null()) (*answer)["removed"] = std::move(removed);
    (*answer)["history_deleted"] = *flag;
    return jsonReply(200, *answer);
}

Reply removeTeslaAccount(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    if (!isWholeNumber(request.params.at("id"))) return errorReply(404, "not_found", "No such account.");
    return removal(state, request, nullptr);
}

Reply removeVehicle(ServerState& state, const RouteRequest& request) {
    const auto& vin = request.params.at("vin");
    if (!isValidVin(vin)) return errorReply(404, "not_found", "No such car.");
    return removal(state, request, Json::array({vin}));
}

// ---- period reports --------------------------------------------------------

// "<prefix>-<vin>.json" for the car in the query; the VIN is checked before it
// names a file. An open-ended period (no "to": up to now) is allowed where the
// server allows it.
Reply perCarSample(ServerState& state, const RouteRequest& request, std::string_view prefix, bool openEnded) {
    const auto vin = request.http.get_param_value("vin");
    if (!isValidVin(vin)) return invalidRequest("\"vin\" must name a car.");
    const bool toNeeded = !openEnded || request.http.has_param("to");
    if (!wholeParam(request, "from") || (toNeeded && !wholeParam(request, "to")))
        return invalidRequest(openEnded ? "\"from\" (and \"to\" when given) must be whole milliseconds."
                                        : "\"from\" and \"to\" must be whole milliseconds.");
    auto answer = readSampleJson(state, std::string(prefix) + "-" + vin + ".json");
    return answer ? jsonReply(200, *answer) : errorReply(404, "not_found", "No such car.");
}

template <FileName prefix, bool openEnded = false>
Reply perCarSampleOf(ServerState& state, const RouteRequest& request) {
    return perCarSample(state, request, prefix.text, openEnded);
}

// ---- places, push, layout --------------------------------------------------

// The sample devices without the one named in the body.
Reply removePushDevice(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !body->contains("kind") || !body->contains("id"))
        return invalidRequest("\"kind\" and \"id\" are required.");
    auto answer = readSampleJson(state, "push-devices.json");
    if (!answer) return noSample();
    auto& devices = (*answer)["devices"];
    Json kept = Json::array();
    for (const auto& device : devices)
        if (device["kind"] != (*body)["kind"] || device["id"] != (*body)["id"]) kept.push_back(device);
    devices = std::move(kept);
    return jsonReply(200, *answer);
}

// The layout as saved: what was sent.
Reply saveLayout(ServerState&, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !(*body)["order"].is_array() || !(*body)["hidden"].is_array())
        return invalidRequest("\"order\" and \"hidden\" are lists.");
    return jsonReply(200, Json{{"order", (*body)["order"]}, {"hidden", (*body)["hidden"]}});
}

template <FileName file>
Reply sampleOf(ServerState& state, const RouteRequest&) {
    return sample(state, file.text);
}

template <FileName file>
Reply adminSampleOf(ServerState& state, const RouteRequest& request) {
    return adminSample(state, request, file.text);
}

Reply confirmedAction(ServerState&, const RouteRequest&) { return okReply(); }

constexpr Route kAdminRoutes[] = {
    // people and share links (impersonation: ImpersonationRoutes.cpp)
    {"POST", "/api/admin/users", adminAction},
    {"POST", "/api/admin/users/:id", adminActionOnId},
    {"GET", "/api/admin/access", adminSampleOf<"access.json">},
    {"POST", "/api/admin/share", adminAction},
    // Tesla accounts
    {"GET", "/api/tesla/accounts", adminSampleOf<"tesla-accounts.json">},
    {"POST", "/api/tesla/accounts", adminAction},
    {"POST", "/api/tesla/accounts/:id", adminActionOnId},
    {"DELETE", "/api/tesla/accounts/:id", removeTeslaAccount},
    {"POST", "/api/tesla/connect", adminSampleOf<"tesla-connect.json">},
    {"POST", "/api/tesla/domain", adminAction},
    {"POST", "/api/tesla/register", adminSampleOf<"tesla-register.json">},
    {"POST", "/api/tesla/check", adminSampleOf<"tesla-check.json">},
    {"DELETE", "/api/app/vehicles/:vin", removeVehicle},
    // access log and stored history
    {"GET", "/api/admin/access-log", adminSampleOf<"access-log.json">},
    {"POST", "/api/admin/access-log/clear", adminSampleOf<"access-log-clear.json">},
    {"GET", "/api/app/storage", sampleOf<"storage.json">},
    {"POST", "/api/app/clear_history", sampleOf<"clear-history.json">},
    // period reports
    {"GET", "/api/app/state_history", perCarSampleOf<"state-history", true>},
    {"GET", "/api/app/drain", perCarSampleOf<"drain">},
    // places and address search
    {"GET", "/api/app/places", sampleOf<"places.json">},
    // push devices, test mail, rates and layout
    {"POST", "/api/app/push/apns", sampleOf<"push-register.json">},
    {"POST", "/api/app/push/apns/unregister", confirmedAction},
    {"GET", "/api/app/push/devices", sampleOf<"push-devices.json">},
    {"POST", "/api/app/push/devices/remove", removePushDevice},
    {"POST", "/api/app/push/test", sampleOf<"push-test.json">},
    {"POST", "/api/admin/mail/test", adminAction},
    {"POST", "/api/app/rates/apply", sampleOf<"rates-apply.json">},
    {"POST", "/api/app/layout", saveLayout},
};

}  // namespace

std::span<const Route> adminRoutes() { return kAdminRoutes; }

}  // namespace qv::devserver
