// The server's internet tunnel: its client tool, the account sign-in and the
// tunnel itself.

#include "core/net/TunnelCalls.h"

#include "core/model/Tunnel.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

TunnelStatus fetchTunnelStatus(const API& api) {
    return api.send<TunnelStatus>(API::makeRequest("/api/tunnel/status", "GET"));
}

TunnelStatus tunnelCommand(const API& api, const std::string& action) {
    ApiPath path("/api/tunnel");
    // "." and ".." would be folded away by URL resolution and reach another
    // endpoint; escaped they stay one segment like any other text.
    if (action == ".")
        path.literal("%2E");
    else if (action == "..")
        path.literal("%2E%2E");
    else
        path.segment(action);
    return api.send<TunnelStatus>(API::makeRequest(path, "POST"));
}

TunnelOpResult downloadTunnelClient(const API& api) {
    return api.send<TunnelOpResult>(API::makeRequest("/api/tunnel/download", "POST"));
}

TunnelLoginResult startTunnelLogin(const API& api) {
    return api.send<TunnelLoginResult>(API::makeRequest("/api/tunnel/login", "POST"));
}

TunnelStatus cancelTunnelLogin(const API& api) {
    return api.send<TunnelStatus>(API::makeRequest("/api/tunnel/login/cancel", "POST"));
}

TunnelOpResult setupTunnel(const API& api, const std::string& hostname, const std::string& name) {
    return api.postReturning<TunnelOpResult>("/api/tunnel/setup", Json{{"hostname", hostname}, {"name", name}});
}

TunnelStatus setTunnelMode(const API& api, const std::optional<std::string>& mode, std::optional<bool> autostart) {
    Json body = Json::object();
    if (mode) body["mode"] = *mode;
    if (autostart) body["autostart"] = *autostart;
    return api.postReturning<TunnelStatus>("/api/tunnel/mode", body);
}

}  // namespace qv
