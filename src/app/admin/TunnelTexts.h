#pragma once
// The tunnel page's words without widgets: the state badge, the version and
// mode texts and the log's last lines.

#include <optional>
#include <string>
#include <vector>

#include "core/model/Tunnel.h"

namespace qv::app::pages::tunnel {

inline constexpr std::size_t kShownLogLines = 15;
// Fills an empty tunnel name the first time the page sees the server's.
inline constexpr const char* kDefaultTunnelName = "quorvel-home";

enum class StateInk { quiet, running, starting, failed };

struct StateBadge {
    std::string label;
    StateInk ink = StateInk::quiet;
    bool operator==(const StateBadge&) const = default;
};

StateBadge stateBadge(const std::optional<TunnelStatus>& status);
bool isRunning(const std::optional<TunnelStatus>& status);
// The first two words of the version; "—" without one.
std::string versionText(const std::optional<std::string>& version);
// "named" when absent; a quick tunnel says its address changes.
std::string modeText(const std::optional<TunnelStatus>& status);
// The last `kShownLogLines` lines, joined by line feeds; empty without a log.
std::string logTail(const std::optional<TunnelStatus>& status);

}  // namespace qv::app::pages::tunnel
