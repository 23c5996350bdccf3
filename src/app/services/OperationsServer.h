#pragma once
// What the server operations pages ask of the server — the telemetry
// receiver and each car's streaming, the tunnel and the server's own events
// — forwarded to the client's calls. Blocking: workers
// only; each throws on failure.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Event.h"
#include "core/model/Telemetry.h"
#include "core/model/Tunnel.h"

namespace qv::app::operations {

// `remote`: also ask Tesla for each car's configuration (billable).
TelemetryStatus fetchTelemetryStatus(bool remote);
void switchTelemetryReceiver(bool on);
void setTelemetryAddress(const std::string& hostname, std::int64_t publicPort);
TelemetryOpResult enableTelemetry(const std::string& vin);
TelemetryOpResult disableTelemetry(const std::string& vin);

// The steps of setting up the tunnel. A step the server refuses with an
// "error" throws that text as the server's (HTTP 400); one refused without
// a reason counts as done.
TunnelStatus fetchTunnelStatus();
std::optional<TunnelStatus> downloadTunnelClient();
// Starts the account sign-in, then reads the status it left.
TunnelStatus startTunnelLogin();
TunnelStatus cancelTunnelLogin();
std::optional<TunnelStatus> setupTunnel(const std::string& hostname, const std::string& name);
TunnelStatus setTunnelMode(const std::optional<std::string>& mode, std::optional<bool> autostart);
// "start", "stop" or "restart".
TunnelStatus tunnelCommand(const std::string& action);

// The server's recent events of its own kinds ("app", "connectivity",
// "error"), of every car, as the server orders them.
std::vector<AppEvent> fetchSystemEvents(std::int64_t limit);

}  // namespace qv::app::operations
