#include "app/services/OperationsServer.h"

#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ReportCalls.h"
#include "core/net/TelemetryCalls.h"
#include "core/net/TunnelCalls.h"

namespace qv::app::operations {
namespace {

void checkTunnelStep(const std::optional<bool>& ok, const std::optional<std::string>& error) {
    if (!ok.value_or(false) && error) throw APIError::http(400, *error);
}

}  // namespace

TelemetryStatus fetchTelemetryStatus(bool remote) { return qv::fetchTelemetryStatus(API::main(), remote); }

void switchTelemetryReceiver(bool on) {
    qv::setTelemetryReceiver(API::main(), on, std::nullopt, std::nullopt, std::nullopt);
}

void setTelemetryAddress(const std::string& hostname, std::int64_t publicPort) {
    qv::setTelemetryReceiver(API::main(), std::nullopt, std::nullopt, hostname, publicPort);
}

TelemetryOpResult enableTelemetry(const std::string& vin) { return qv::enableTelemetry(API::main(), vin); }
TelemetryOpResult disableTelemetry(const std::string& vin) { return qv::disableTelemetry(API::main(), vin); }

TunnelStatus fetchTunnelStatus() { return qv::fetchTunnelStatus(API::main()); }

std::optional<TunnelStatus> downloadTunnelClient() {
    auto result = qv::downloadTunnelClient(API::main());
    checkTunnelStep(result.ok, result.error);
    return std::move(result.status);
}

TunnelStatus startTunnelLogin() {
    const auto result = qv::startTunnelLogin(API::main());
    checkTunnelStep(result.ok, result.error);
    return qv::fetchTunnelStatus(API::main());
}

TunnelStatus cancelTunnelLogin() { return qv::cancelTunnelLogin(API::main()); }

std::optional<TunnelStatus> setupTunnel(const std::string& hostname, const std::string& name) {
    auto result = qv::setupTunnel(API::main(), hostname, name);
    checkTunnelStep(result.ok, result.error);
    return std::move(result.status);
}
TunnelStatus setTunnelMode(const std::optional<std::string>& mode, std::optional<bool> autostart) {
    return qv::setTunnelMode(API::main(), mode, autostart);
}
TunnelStatus tunnelCommand(const std::string& action) { return qv::tunnelCommand(API::main(), action); }

std::vector<AppEvent> fetchSystemEvents(std::int64_t limit) {
    return qv::fetchEventsFiltered(API::main(), limit, std::nullopt, {"app", "connectivity", "error"});
}

}  // namespace qv::app::operations
