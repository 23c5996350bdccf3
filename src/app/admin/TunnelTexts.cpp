#include "app/admin/TunnelTexts.h"

#include "core/text/Format.h"

namespace qv::app::pages::tunnel {

StateBadge stateBadge(const std::optional<TunnelStatus>& status) {
    if (!status || !status->state) return {"\u2026", StateInk::quiet};
    const auto& state = *status->state;
    if (state == "running") return {"Running", StateInk::running};
    if (state == "starting") return {"Starting", StateInk::starting};
    if (state == "error") return {"Error", StateInk::failed};
    return {"Stopped", StateInk::quiet};
}

bool isRunning(const std::optional<TunnelStatus>& status) { return status && status->state == "running"; }

std::string versionText(const std::optional<std::string>& version) {
    if (!version) return std::string(kMissing);
    std::string text;
    std::size_t start = 0;
    for (int piece = 0; piece < 2; ++piece) {
        const auto space = version->find(' ', start);
        if (piece > 0) text += ' ';
        text += version->substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return text;
}

std::string modeText(const std::optional<TunnelStatus>& status) {
    // The server's two modes in words; any other value is shown as it came.
    const std::string mode = status && status->mode ? *status->mode : "named";
    if (mode == "quick") return "Quick \u00b7 new address every restart";
    if (mode == "named") return "Named \u00b7 fixed address under your domain";
    return mode;
}

std::string logTail(const std::optional<TunnelStatus>& status) {
    if (!status || !status->log) return {};
    const auto& lines = *status->log;
    const std::size_t first = lines.size() > kShownLogLines ? lines.size() - kShownLogLines : 0;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (i > first) text += '\n';
        text += lines[i];
    }
    return text;
}

}  // namespace qv::app::pages::tunnel
