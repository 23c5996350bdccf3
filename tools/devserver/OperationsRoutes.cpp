// The server operations an administrator runs: the telemetry receiver with
// each car's streaming, and the internet tunnel with its client's log. What
// they change is kept (OperationsBook), so that the next status shows it, and
// starting or stopping the tunnel raises a server event for the system log.

#include "Clock.h"
#include "Routes.h"
#include "SampleDrive.h"
#include "TeslaRoutes.h"

namespace qv::devserver {
namespace opsroutes {

constexpr std::size_t kKeptLogLines = 40;

std::optional<Reply> refuseNonAdmin(const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only administrators may do this.");
    return std::nullopt;
}

// ---- telemetry -------------------------------------------------------------

// The object under `key`, or an empty one.
Json member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_object() ? *found : Json::object();
}

bool configured(const Json& car) { return member(member(car, "config"), "data").value("present", false); }

bool streams(const Json& car) { return configured(car) && member(car, "stream").value("connected", 0) > 0; }

// The sample car on a drive reports every reading gap, and while its
// configuration holds and the receiver listens each report reaches the
// receiver as well: its stream's last message is the reading the dashboard
// shows. A configuration sent after its last report is taken (synced) at its
// next one. Without a configuration a car keeps no connection, and its last
// message stays the one it sent before.
void followSampleCars(const ServerState& state, Json& status) {
    const auto driving = sampleDrivingVin(state);
    const bool listening = member(status, "receiver").value("running", false);
    const double readAt = sampleDriveReadAt(state, nowMs());
    for (auto& car : status["vins"]) {
        if (!configured(car)) {
            car["stream"]["connected"] = 0;
            continue;
        }
        if (car.value("vin", std::string()) != driving) continue;
        auto& config = car["config"];
        if (!config["data"].value("synced", false) && readAt > config.value("ts", 0.0)) config["data"]["synced"] = true;
        auto& stream = car["stream"];
        if (!listening || !config["data"].value("synced", false)) {
            stream["connected"] = 0;
            continue;
        }
        stream["connected"] = 1;
        stream["lastMessageAt"] = readAt;
        stream["lastCreatedAt"] = readAt;
    }
}

// The receiver counts the cars whose stream is open to it, so that a car
// whose streaming was disabled no longer counts.
void countConnections(Json& status) {
    if (!status.contains("receiver") || !status["receiver"].is_object()) return;
    auto& receiver = status["receiver"];
    int connected = 0;
    for (const auto& car : status.value("vins", Json::array()))
        if (car.is_object() && streams(car)) ++connected;
    receiver["connections"] = receiver.value("running", false) ? connected : 0;
}

// The kept status, each car with the key state the car list names.
Json changeTelemetry(ServerState& state, const std::function<void(Json&)>& change) {
    return state.operations.change(
        "telemetry", [&] { return readSampleJson(state, "telemetry-status.json"); },
        [&](Json& status) {
            for (auto& car : status["vins"])
                if (const auto paired = keyPaired(state, car.value("vin", std::string()))) car["key_paired"] = *paired;
            // Before the change, so that a Disable keeps the reading of its
            // moment as the car's last message; after it, so that the answer
            // tells what the change did.
            followSampleCars(state, status);
            change(status);
            followSampleCars(state, status);
            countConnections(status);
        });
}

// A car's streamed signals are the month's that the usage report bills, so
// that the two pages name one count.
void countSignals(ServerState& state, Json& status) {
    const auto usage = readSampleJson(state, "usage.json");
    if (!usage) return;
    for (auto& car : status["vins"]) {
        std::int64_t signals = 0;
        for (const auto& billed : (*usage)["streaming"]["cars"])
            if (billed.value("vin", "") == car.value("vin", "")) signals = billed.value("signals", std::int64_t(0));
        car["stream"]["signalCount"] = signals;
    }
}

Reply telemetryStatus(ServerState& state, const RouteRequest&) {
    auto status = changeTelemetry(state, [](Json&) {});
    countSignals(state, status);
    return jsonReply(200, status);
}

Reply telemetryReceiver(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body) return invalidRequest("The body must be an object.");
    if (body->contains("enabled") && !(*body)["enabled"].is_boolean())
        return invalidRequest("\"enabled\" is true or false.");
    if (body->contains("hostname") && !(*body)["hostname"].is_string())
        return invalidRequest("\"hostname\" is a text.");
    if (body->contains("public_port")) {
        const auto& port = (*body)["public_port"];
        if (!port.is_number_integer() || port.get<std::int64_t>() < 1 || port.get<std::int64_t>() > 65535)
            return invalidRequest("\"public_port\" is a port from 1 to 65535.");
    }
    const auto status = changeTelemetry(state, [&](Json& kept) {
        auto& receiver = kept["receiver"];
        if (body->contains("enabled")) {
            const bool on = (*body)["enabled"];
            receiver["enabled"] = on;
            receiver["running"] = on;
        }
        if (body->contains("hostname")) kept["hostname"] = (*body)["hostname"];
        if (body->contains("public_port")) kept["public_port"] = (*body)["public_port"];
    });
    return jsonReply(200, status["receiver"]);
}

// Enable or disable one car's streaming configuration.
Reply telemetryCar(ServerState& state, const RouteRequest& request, bool enable) {
    const auto body = request.jsonBody();
    if (!body || !(*body)["vin"].is_string()) return invalidRequest("\"vin\" is required.");
    const std::string vin = (*body)["vin"];
    Json answer;
    changeTelemetry(state, [&](Json& status) {
        for (auto& car : status["vins"]) {
            if (car.value("vin", "") != vin) continue;
            if (enable && !car.value("key_paired", true)) {
                answer = Json{{"ok", false},
                              {"updated", 0},
                              {"error", "key_not_paired"},
                              {"message", "Pair the virtual key with this car first."}};
                return;
            }
            auto& config = car["config"]["data"];
            config["present"] = enable;
            config["synced"] = false;
            config.erase("error");
            car["config"]["ts"] = nowMs();
            // Without its configuration the car closes its stream; a new one
            // is taken when the car next phones home, not at once.
            car["stream"]["connected"] = 0;
            answer = Json{{"ok", true}, {"updated", 1}, {"hostname", status.value("hostname", "")}};
            return;
        }
    });
    if (answer.is_null()) return errorReply(404, "unknown_vehicle", "No such car.");
    return jsonReply(200, answer);
}

Reply telemetryEnable(ServerState& state, const RouteRequest& request) { return telemetryCar(state, request, true); }
Reply telemetryDisable(ServerState& state, const RouteRequest& request) { return telemetryCar(state, request, false); }

// ---- tunnel ----------------------------------------------------------------

Json changeTunnel(ServerState& state, const std::function<void(Json&)>& change) {
    return state.operations.change(
        "tunnel", [&] { return readSampleJson(state, "tunnel-status.json"); }, change);
}

void addLogLine(Json& status, const std::string& text) {
    auto& log = status["log"];
    if (!log.is_array()) log = Json::array();
    log.push_back("INF " + text);
    while (log.size() > kKeptLogLines) log.erase(log.begin());
}

void raiseTunnelEvent(ServerState& state, const std::string& name, const std::string& detail) {
    state.operations.raise(
        Json{{"kind", "connectivity"}, {"severity", "info"}, {"name", name}, {"detail", detail}, {"ts", nowMs()}});
}

Reply tunnelStatus(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    return jsonReply(200, changeTunnel(state, [](Json&) {}));
}

Reply tunnelDownload(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto status = changeTunnel(state, [](Json& kept) {
        kept["installed"] = true;
        kept["portable"] = true;
        kept["downloading"] = false;
        addLogLine(kept, "Downloaded the tunnel client into ./bin");
    });
    return jsonReply(200, Json{{"ok", true}, {"version", status.value("version", "")}, {"status", status}});
}

Reply tunnelLogin(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    auto answer = readSampleJson(state, "tunnel-login.json").value_or(Json{{"ok", true}});
    changeTunnel(state, [&](Json& status) {
        if (status.value("logged_in", false)) return;
        status["login_pending"] = true;
        status["login_url"] = answer.value("url", "");
    });
    return jsonReply(200, answer);
}

Reply tunnelLoginCancel(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    return jsonReply(200, changeTunnel(state, [](Json& status) {
                         status["login_pending"] = false;
                         status.erase("login_url");
                     }));
}

Reply tunnelSetup(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body || !(*body)["hostname"].is_string() || (*body)["hostname"].get<std::string>().empty())
        return jsonReply(200, Json{{"ok", false}, {"error", "A hostname is required."}});
    const std::string hostname = (*body)["hostname"];
    const std::string name = body->value("name", "");
    bool refused = false;
    const auto status = changeTunnel(state, [&](Json& kept) {
        if (!kept.value("logged_in", false)) {
            refused = true;
            return;
        }
        kept["hostname"] = hostname;
        kept["name"] = name.empty() ? "quorvel-home" : name;
        kept["mode"] = "named";
        kept["url"] = "https://" + hostname;
        addLogLine(kept, "Created tunnel " + kept["name"].get<std::string>() + " for " + hostname);
    });
    if (refused) return jsonReply(200, Json{{"ok", false}, {"error", "Connect the Cloudflare account first."}});
    return jsonReply(200, Json{{"ok", true}, {"hostname", hostname}, {"status", status}});
}

Reply tunnelMode(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body) return invalidRequest("The body must be an object.");
    if (body->contains("mode") && (*body)["mode"] != "named" && (*body)["mode"] != "quick")
        return invalidRequest("\"mode\" is \"named\" or \"quick\".");
    if (body->contains("autostart") && !(*body)["autostart"].is_boolean())
        return invalidRequest("\"autostart\" is true or false.");
    return jsonReply(200, changeTunnel(state, [&](Json& status) {
                         if (body->contains("mode")) status["mode"] = (*body)["mode"];
                         if (body->contains("autostart")) status["autostart"] = (*body)["autostart"];
                     }));
}

Reply tunnelCommand(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto& action = request.params.at("action");
    if (action != "start" && action != "stop" && action != "restart")
        return errorReply(404, "not_found", "No such tunnel action.");
    const auto status = changeTunnel(state, [&](Json& kept) {
        const bool quick = kept.value("mode", "named") == "quick";
        if (action == "stop") {
            kept["state"] = "stopped";
            kept.erase("url");
            addLogLine(kept, "Tunnel stopped");
            return;
        }
        kept["state"] = "running";
        kept["url"] = quick ? "https://random-words-here.trycloudflare.com"
                            : "https://" + kept.value("hostname", std::string("cars.example.com"));
        addLogLine(kept, action == "restart" ? "Tunnel restarted" : "Starting tunnel");
        addLogLine(kept, "Registered tunnel connection connIndex=0");
    });
    raiseTunnelEvent(state, action == "stop" ? "tunnelStopped" : "tunnelStarted",
                     action == "stop" ? "The tunnel was stopped by an administrator." : status.value("url", ""));
    return jsonReply(200, status);
}

constexpr Route kOperationsRoutes[] = {
    {"GET", "/api/app/telemetry/status", telemetryStatus},
    {"POST", "/api/app/telemetry/receiver", telemetryReceiver},
    {"POST", "/api/app/telemetry/enable", telemetryEnable},
    {"POST", "/api/app/telemetry/disable", telemetryDisable},
    {"GET", "/api/tunnel/status", tunnelStatus},
    {"POST", "/api/tunnel/download", tunnelDownload},
    {"POST", "/api/tunnel/login", tunnelLogin},
    {"POST", "/api/tunnel/login/cancel", tunnelLoginCancel},
    {"POST", "/api/tunnel/setup", tunnelSetup},
    {"POST", "/api/tunnel/mode", tunnelMode},
    {"POST", "/api/tunnel/:action", tunnelCommand},
};

}  // namespace opsroutes

std::span<const Route> operationsRoutes() { return opsroutes::kOperationsRoutes; }

}  // namespace qv::devserver
