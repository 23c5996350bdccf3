#pragma once
// A drive's full record, and trips made by merging drives.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

DriveDetail fetchDrive(const API& api, std::int64_t id, bool route);  // GET "/api/app/drive/<id>[?route=1]"
// A trip is named by the first drive id of its drives. "ok": false is a refusal.
TripChange mergeDrives(const API& api, const std::vector<std::int64_t>& ids, const std::optional<std::string>& name);
TripChange renameTrip(const API& api, std::int64_t id, const std::string& name);
TripChange splitTrip(const API& api, std::int64_t id);

}  // namespace qv
