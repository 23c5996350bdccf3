// The push devices as the member keeps them: a forget removes the device for
// good (until a reset), and a test push reaches every device that does not
// report a failure, which then shows its last push as now.

#include "SettingsPushRoutes.h"

#include "Clock.h"

namespace qv::devserver {
namespace {

constexpr const char* kPushDevicesFile = "push-devices.json";

Json seed(const ServerState& state) { return readSampleJson(state, kPushDevicesFile).value_or(Json::object()); }

bool failing(const Json& device) {
    const auto error = device.find("last_error");
    return error != device.end() && error->is_string() && !error->get<std::string>().empty();
}

Reply listDevices(ServerState& state, const RouteRequest&) {
    return jsonReply(200, state.pushes.update(seed(state), {}));
}

Reply forgetDevice(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !(*body)["kind"].is_string() || !(*body)["id"].is_string())
        return invalidRequest("\"kind\" and \"id\" are required.");
    bool found = false;
    const Json answer = state.pushes.update(seed(state), [&](Json& kept) {
        Json devices = Json::array();
        for (const auto& device : kept["devices"]) {
            if (device["kind"] == (*body)["kind"] && device["id"] == (*body)["id"])
                found = true;
            else
                devices.push_back(device);
        }
        kept["devices"] = std::move(devices);
    });
    if (!found) return errorReply(404, "not_found", "No such device.");
    return jsonReply(200, answer);
}

// One channel's outcome over the devices of its kind.
Json channelResult(const Json& devices, bool web, double at, Json& kept) {
    std::int64_t sent = 0, failed = 0;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const bool isWeb = devices[i]["kind"] != "apple";
        if (isWeb != web) continue;
        if (failing(devices[i])) {
            ++failed;
        } else {
            ++sent;
            kept["devices"][i]["last_ok"] = at;
        }
    }
    Json result{{"sent", sent}, {"gone", 0}, {"failed", failed}};
    if (failed > 0 && !web) result["error"] = "BadDeviceToken";
    return result;
}

Reply testPush(ServerState& state, const RouteRequest&) {
    Json answer{{"ok", true}};
    state.pushes.update(seed(state), [&](Json& kept) {
        const Json devices = kept["devices"];
        answer["devices"] = devices.size();
        if (devices.empty()) return;  // nothing to send to
        const double at = nowMs();
        answer["web"] = channelResult(devices, true, at, kept);
        answer["apple"] = channelResult(devices, false, at, kept);
        answer["email"] = Json{{"sent", 1}, {"gone", 0}, {"failed", 0}};
    });
    return jsonReply(200, answer);
}

constexpr Route kSettingsPushRoutes[] = {
    {"GET", "/api/app/push/devices", listDevices},
    {"POST", "/api/app/push/devices/remove", forgetDevice},
    {"POST", "/api/app/push/test", testPush},
};

}  // namespace

std::span<const Route> settingsPushRoutes() { return kSettingsPushRoutes; }

}  // namespace qv::devserver
