// The server's receiver of the cars' telemetry stream and each car's streaming.

#include "core/model/Telemetry.h"
#include "core/net/API.h"

namespace qv {

TelemetryStatus API::fetchTelemetryStatus(bool remote) const {
    return send<TelemetryStatus>(
        makeRequest(remote ? "/api/app/telemetry/status?remote=1" : "/api/app/telemetry/status", "GET"));
}

TelemetryOpResult API::enableTelemetry(const std::string& vin) const {
    return postReturning<TelemetryOpResult>("/api/app/telemetry/enable", Json{{"vin", vin}});
}

TelemetryOpResult API::disableTelemetry(const std::string& vin) const {
    return postReturning<TelemetryOpResult>("/api/app/telemetry/disable", Json{{"vin", vin}});
}

TelemetryReceiver API::setTelemetryReceiver(std::optional<bool> enabled, std::optional<std::int64_t> port,
                                            const std::optional<std::string>& hostname,
                                            std::optional<std::int64_t> publicPort) const {
    // Only what the page changes: the switch alone, or the public address.
    Json body = Json::object();
    if (enabled) body["enabled"] = *enabled;
    if (port) body["port"] = *port;
    if (hostname) body["hostname"] = *hostname;
    if (publicPort) body["public_port"] = *publicPort;
    return postReturning<TelemetryReceiver>("/api/app/telemetry/receiver", body);
}

}  // namespace qv
