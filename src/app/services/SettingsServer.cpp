#include "app/services/SettingsServer.h"

#include "core/net/API.h"
#include "core/net/AdminCalls.h"
#include "core/net/AutomationsCalls.h"
#include "core/net/PushCalls.h"
#include "core/net/SessionCalls.h"

namespace qv::app::settingsserver {

ServerSettings fetchSettings() { return qv::fetchSettings(API::main()); }
std::optional<double> fetchAccountDeletionStatus() { return qv::fetchAccountDeletionStatus(API::main()); }
std::vector<AntiMoldStatus> fetchAntiMold() { return qv::fetchAntiMold(API::main()); }
PushDevicesResponse fetchPushDevices() { return qv::fetchPushDevices(API::main()); }
std::vector<AdminUser> fetchUsers() { return qv::fetchUsers(API::main()); }
ApiUsage fetchUsage() { return qv::fetchUsage(API::main()); }

}  // namespace qv::app::settingsserver
