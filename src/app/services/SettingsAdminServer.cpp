#include "app/services/SettingsAdminServer.h"

#include "core/net/API.h"
#include "core/net/AdminCalls.h"
#include "core/net/PeopleCalls.h"
#include "core/net/PushCalls.h"

namespace qv::app::settingsadmin {

StreamingStatus fetchStreaming() { return fetchStreamingStatus(API::main()); }
std::vector<AdminUser> fetchUsers() { return qv::fetchUsers(API::main()); }

void addUser(const std::string& email, const std::string& name, const std::string& role, const std::string& password) {
    qv::addUser(API::main(), email, name, role, password);
}

void setUserRole(std::int64_t id, const std::string& role) { updateUser(API::main(), id, role, std::nullopt); }
void setUserPassword(std::int64_t id, const std::string& password) {
    updateUser(API::main(), id, std::nullopt, password);
}
void removeUser(std::int64_t id) { deleteUser(API::main(), id); }
void signInAs(std::int64_t id) { startImpersonating(API::main(), id); }
void sendTestMail(const std::string& to) { qv::sendTestMail(API::main(), to); }
PushTestResponse sendTestPush() { return qv::sendTestPush(API::main()); }

}  // namespace qv::app::settingsadmin
