#pragma once
// The server's receiver of the cars' telemetry stream and each car's
// streaming. `remote`: also ask Tesla for each car's streaming
// configuration, one billable call per car.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

TelemetryStatus fetchTelemetryStatus(const API& api, bool remote);
TelemetryOpResult enableTelemetry(const API& api, const std::string& vin);
TelemetryOpResult disableTelemetry(const API& api, const std::string& vin);
TelemetryReceiver setTelemetryReceiver(const API& api, std::optional<bool> enabled, std::optional<std::int64_t> port,
                                       const std::optional<std::string>& hostname,
                                       std::optional<std::int64_t> publicPort);

}  // namespace qv
