#include "app/services/SettingsPushServer.h"

#include "core/net/API.h"
#include "core/net/PushCalls.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/task/Cancellation.h"

namespace qv::app::settingsserver {

std::optional<std::string> storedPushToken() { return prefs::get(prefs::pushToken); }

void forgetPushDevice(const PushDevice& device) {
    const auto token = storedPushToken();
    if (device.kind == "apple" && token && device.id == *token) {
        try {
            unregisterPush(API::main(), *token);
        } catch (const Cancelled&) {
            throw;
        } catch (...) {
        }
        prefs::set(prefs::pushRegisteredAt, 0.0);
        return;
    }
    removePushDevice(API::main(), device.kind, device.id);
}

PushTestResponse testPushDevices() { return sendTestPush(API::main()); }

}  // namespace qv::app::settingsserver
