// Switches for tests under "/__control/": faults, cookie rotation, the request
// log, the clock and a reset.

#include "Clock.h"
#include "Routes.h"
#include "StreamRoutes.h"
#include "TeslaRoutes.h"

namespace qv::devserver {
namespace {

Reply addFault(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body) return errorReply(400, "invalid_fault", "a fault is a JSON object");
    auto parsed = parseFault(*body);
    if (auto* error = std::get_if<std::string>(&parsed)) return errorReply(400, "invalid_fault", *error);
    state.faults.add(std::get<Fault>(std::move(parsed)));
    return okReply();
}

Reply clearFaults(ServerState& state, const RouteRequest&) {
    state.faults.clear();
    return okReply();
}

// Stalled requests answer now, as if their wait had run out.
Reply releaseStalls(ServerState& state, const RouteRequest&) {
    state.releaseStalls();
    return okReply();
}

Reply rotate(ServerState& state, const RouteRequest& request) {
    std::string cookie;
    if (const auto body = request.jsonBody()) {
        if (const auto found = body->find("cookie"); found != body->end() && found->is_string())
            cookie = found->get<std::string>();
    }
    if (!state.sessions.requestRotation(cookie))
        return errorReply(400, "invalid_cookie", "\"cookie\" must be ts_session or ts_back");
    return okReply();
}

Reply requests(ServerState& state, const RouteRequest&) { return jsonReply(200, state.log.all()); }

Reply clearRequests(ServerState& state, const RouteRequest&) {
    state.log.clear();
    return okReply();
}

// A new alert for the first sample car, now; the body may name its "vin",
// "name", "severity" and "detail". Answers the alert as the feed lists it.
Reply raiseAlert(ServerState& state, const RouteRequest& request) {
    Json alert{{"vin", "5YJ3E7EB2NF000001"},
               {"kind", "alert"},
               {"severity", "critical"},
               {"name", "tyrePressure"},
               {"detail", "Rear right tyre pressure is very low (1.9 bar)."}};
    if (const auto body = request.jsonBody(); body && body->is_object()) {
        for (const char* key : {"vin", "name", "severity", "detail"}) {
            const auto found = body->find(key);
            if (found == body->end()) continue;
            if (!found->is_string()) return errorReply(400, "invalid_alert", std::string(key) + " is a text");
            alert[key] = *found;
        }
    }
    return jsonReply(200, state.alerts.raise(std::move(alert), nowMs()));
}

// {"advance_ms": N}: the server's clock jumps N ms ahead (up to a month at a
// time), for every answer from now on. Answers the new time.
Reply advanceClock(ServerState&, const RouteRequest& request) {
    constexpr double kLongestStepMs = 31.0 * 24 * 3600 * 1000;
    const auto body = request.jsonBody();
    const auto step = body && body->is_object() ? body->find("advance_ms") : Json::const_iterator{};
    if (!body || !body->is_object() || step == body->end() || !step->is_number() || step->get<double>() < 0 ||
        step->get<double>() > kLongestStepMs)
        return errorReply(400, "invalid_clock", "\"advance_ms\" is a number of ms from 0 to a month");
    clockAdvanceMs().fetch_add(step->get<double>());
    return jsonReply(200, Json{{"now", nowMs()}});
}

Reply clock(ServerState&, const RouteRequest&) { return jsonReply(200, Json{{"now", nowMs()}}); }

Reply reset(ServerState& state, const RouteRequest&) {
    state.reset();
    return okReply();
}

constexpr Route kControlRoutes[] = {
    {"POST", "/__control/fault", addFault},
    {"DELETE", "/__control/fault", clearFaults},
    {"POST", "/__control/release", releaseStalls},
    {"POST", "/__control/rotate", rotate},
    {"GET", "/__control/requests", requests},
    {"DELETE", "/__control/requests", clearRequests},
    {"POST", "/__control/reset", reset},
    {"POST", "/__control/alert", raiseAlert},
    {"POST", "/__control/clock", advanceClock},
    {"GET", "/__control/clock", clock},
    {"POST", "/__control/stream", controlStream},
    {"GET", "/__control/stream", streamStatus},
    {"POST", "/__control/transfer", controlTransfer},
    {"GET", "/__control/archive", controlArchive},
    {"POST", "/__control/tesla", controlTesla},
    {"GET", "/__control/tesla", controlTesla},
};

}  // namespace

std::span<const Route> controlRoutes() { return kControlRoutes; }

}  // namespace qv::devserver
