#pragma once
// What the settings page reads from the server, forwarded to the client's
// calls. Blocking: workers only; each throws on failure.

#include <optional>
#include <vector>

#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/model/Car.h"
#include "core/model/PushDevices.h"
#include "core/model/ServerSettings.h"

namespace qv::app::settingsserver {

ServerSettings fetchSettings();
std::optional<double> fetchAccountDeletionStatus();  // when the pending request was made, if any
std::vector<AntiMoldStatus> fetchAntiMold();
PushDevicesResponse fetchPushDevices();
std::vector<AdminUser> fetchUsers();
ApiUsage fetchUsage();

}  // namespace qv::app::settingsserver
