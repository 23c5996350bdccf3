// Administration and settings endpoints: people and access,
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
    // share links (people: SettingsAdminRoutes.cpp; impersonation: ImpersonationRoutes.cpp)
    {"GET", "/api/admin/access", adminSampleOf<"access.json">},
    {"POST", "/api/admin/share", adminAction},
    // Tesla accounts and removals: TeslaRoutes.cpp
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
    // push registration, test mail, rates and layout (the devices: SettingsPushRoutes.cpp)
    {"POST", "/api/app/push/apns", sampleOf<"push-register.json">},
    {"POST", "/api/app/push/apns/unregister", confirmedAction},
    {"POST", "/api/admin/mail/test", adminAction},
    {"POST", "/api/app/layout", saveLayout},
};

}  // namespace

std::span<const Route> adminRoutes() { return kAdminRoutes; }

}  // namespace qv::devserver
