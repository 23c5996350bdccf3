#include "core/model/Telemetry.h"

namespace qv {

TelemetryStatus TelemetryStatus::readJson(const Json& json) {
    if (!json.is_object()) detail::throwTypeMismatch("an object", json);
    TelemetryStatus out;
    readTableFields(json, out);
    out.public_port = decodeLenientInt(json, "public_port");
    return out;
}

}  // namespace qv
