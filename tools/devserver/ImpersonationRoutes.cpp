// The summary with the impersonation mark (and, for a demo visitor, the
// visitor in its settings) and each car's sharing counts as the sharing book
// holds them, and starting and stopping the view as another member.

#include <fstream>
#include <sstream>

#include "Clock.h"
#include "Routes.h"
#include "SampleDates.h"
#include "SampleDrive.h"
#include "SettingsCarsRoutes.h"
#include "TeslaRoutes.h"

namespace qv::devserver {
namespace {

Reply summary(ServerState& state, const RouteRequest& request) {
    std::ifstream in(state.dataDir() / "summary.json", std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    const auto by = request.member ? state.impersonation.by(request.member->id) : std::nullopt;
    const bool demo = request.member && request.member->demo;
    const bool plain = request.member && !demo && request.member->role != "admin";
    const auto teslaSetup = teslaSetupOverride(state);
    try {
        auto answer = parseJson(text.str());
        // The counts follow the shares the sheet and the access page change.
        if (answer.contains("vehicles")) {
            putSharingCounts(state, answer["vehicles"]);
            // The car list names the moment the car samples were read and the
            // key state the set-up state holds.
            dateFromStart(answer["vehicles"], state.startedMs());
            const double now = nowMs();
            // The key and Anti Mold states are those the set-up state and
            // the Anti Mold list hold, as changed since.
            for (auto& car : answer["vehicles"]) {
                const std::string vin = car.value("vin", std::string());
                followSampleDrive(state, vin, car, SampleShape::carListEntry, now);
                if (const auto paired = keyPaired(state, vin)) car["key_paired"] = *paired;
                if (const auto antiMold = antiMoldSummary(state, vin)) car["antimold"] = *antiMold;
            }
        }
        if (by) answer["impersonated_by"] = *by;
        if (teslaSetup) answer["tesla_setup"] = *teslaSetup;
        if (answer.contains("settings")) answer["settings"] = state.savedSettings.over(answer["settings"]);
        if (answer.contains("settings")) nameTheDemoVisitor(request, answer["settings"]);
        // A member without administrator rights is told so, as the server's own checks treat it.
        if (plain && answer.contains("settings")) answer["settings"]["is_admin"] = false;
        if (answer.contains("settings")) liftQuotaForAdmin(request, answer["settings"]);
        return jsonReply(200, answer);
    } catch (const DecodeError&) {
        return errorReply(500, "no_sample_data", "The sample summary does not read.");
    }
}

// {"user_id": N}: only an administrator; the mark names that administrator.
// The sample server has one member to view, so the session stays its own.
Reply startImpersonating(ServerState& state, const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only administrators may do this.");
    const auto body = request.jsonBody();
    if (!body || !body->contains("user_id") || !body->at("user_id").is_number_integer())
        return errorReply(400, "invalid_request", "\"user_id\" is a whole number.");
    state.impersonation.start(request.member->id, request.member->email);
    return jsonReply(200, Json{{"ok", true}});
}

Reply stopImpersonating(ServerState& state, const RouteRequest& request) {
    if (request.member) state.impersonation.stop(request.member->id);
    return jsonReply(200, Json{{"ok", true}});
}

constexpr Route kImpersonationRoutes[] = {
    {"GET", "/api/app/summary", summary},
    {"POST", "/api/admin/impersonate", startImpersonating},
    {"POST", "/api/app/impersonate/stop", stopImpersonating},
};

}  // namespace

std::span<const Route> impersonationRoutes() { return kImpersonationRoutes; }

}  // namespace qv::devserver
