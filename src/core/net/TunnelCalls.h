#pragma once
// The server's internet tunnel: its client tool, the account sign-in and the
// tunnel itself. `action`: "start", "stop" or "restart".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

TunnelStatus fetchTunnelStatus(const API& api);
TunnelStatus tunnelCommand(const API& api, const std::string& action);
TunnelOpResult downloadTunnelClient(const API& api);
TunnelLoginResult startTunnelLogin(const API& api);
TunnelStatus cancelTunnelLogin(const API& api);
TunnelOpResult setupTunnel(const API& api, const std::string& hostname, const std::string& name);
TunnelStatus setTunnelMode(const API& api, const std::optional<std::string>& mode, std::optional<bool> autostart);

}  // namespace qv
