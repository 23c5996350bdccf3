// The server's receiver of the cars' telemetry stream and each car's streaming.

#include "core/net/TelemetryCalls.h"

#include "core/model/Telemetry.h"
#include "core/net/API.h"

namespace qv {

TelemetryStatus fetchTelemetryStatus(const API& api, bool remote) {
    return api.send<TelemetryStatus>(
        API::makeRequest(remote ? "/api/app/telemetry/status?remote=1" : "/api/app/telemetry/status", "GET"));
}

TelemetryOpResult enableTelemetry(const API& api, const std::string& vin) {
    return api.postReturning<TelemetryOpResult>("/api/app/telemetry/enable", Json{{"vin", vin}});
}

TelemetryOpResult disableTelemetry(const API& api, const std::string& vin) {
    return api.postReturning<TelemetryOpResult>("/api/app/telemetry/disable", Json{{"vin", vin}});
}

TelemetryReceiver setTelemetryReceiver(const API& api, std::optional<bool> enabled, std::optional<std::int64_t> port,
                                       const std::optional<std::string>& hostname,
                                       std::optional<std::int64_t> publicPort) {
    // Only what the page changes: the switch alone, or the public address.
    Json body = Json::object();
    if (enabled) body["enabled"] = *enabled;
    if (port) body["port"] = *port;
    if (hostname) body["hostname"] = *hostname;
    if (publicPort) body["public_port"] = *publicPort;
    return api.postReturning<TelemetryReceiver>("/api/app/telemetry/receiver", body);
}

}  // namespace qv
