#include "core/model/Tunnel.h"

namespace qv {

TunnelStatus TunnelStatus::readJson(const Json& json) {
    if (!json.is_object()) detail::throwTypeMismatch("an object", json);
    TunnelStatus out;
    // Every field leniently; `log` so far only in its form as texts.
    readTableFields(json, out);
    // The object form wins when the whole list reads as log lines.
    if (const Json* log = detail::findKey(json, "log"); log && log->is_array()) {
        try {
            auto lines = JsonCodec<std::vector<LogLine>>::read(*log);
            std::vector<std::string> texts;
            texts.reserve(lines.size());
            for (auto& line : lines) {
                if (line.text) texts.push_back(std::move(*line.text));
            }
            out.log = std::move(texts);
        } catch (const DecodeError&) {
            // Not log-line objects: the texts read above (or none) stand.
        }
    }
    return out;
}

}  // namespace qv
