// The server's internet tunnel: its client tool, the account sign-in and the
// tunnel itself.

#include "core/model/Tunnel.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

TunnelStatus API::fetchTunnelStatus() const { return send<TunnelStatus>(makeRequest("/api/tunnel/status", "GET")); }

TunnelStatus API::tunnelCommand(const std::string& action) const {
    ApiPath path("/api/tunnel");
    // "." and ".." would be folded away by URL resolution and reach another
    // endpoint; escaped they stay one segment like any other text.
    if (action == ".")
        path.literal("%2E");
    else if (action == "..")
        path.literal("%2E%2E");
    else
        path.segment(action);
    return send<TunnelStatus>(makeRequest(path, "POST"));
}

TunnelOpResult API::downloadTunnelClient() const {
    return send<TunnelOpResult>(makeRequest("/api/tunnel/download", "POST"));
}

TunnelLoginResult API::startTunnelLogin() const {
    return send<TunnelLoginResult>(makeRequest("/api/tunnel/login", "POST"));
}

TunnelStatus API::cancelTunnelLogin() const {
    return send<TunnelStatus>(makeRequest("/api/tunnel/login/cancel", "POST"));
}

TunnelOpResult API::setupTunnel(const std::string& hostname, const std::string& name) const {
    return postReturning<TunnelOpResult>("/api/tunnel/setup", Json{{"hostname", hostname}, {"name", name}});
}

TunnelStatus API::setTunnelMode(const std::optional<std::string>& mode, std::optional<bool> autostart) const {
    Json body = Json::object();
    if (mode) body["mode"] = *mode;
    if (autostart) body["autostart"] = *autostart;
    return postReturning<TunnelStatus>("/api/tunnel/mode", body);
}

}  // namespace qv
