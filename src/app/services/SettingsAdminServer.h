#pragma once
// What the administrator's settings cards ask of the server, forwarded to the
// client's calls. Blocking: workers only; each throws on failure, also when
// the server answers "ok": false.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Admin.h"
#include "core/model/PushDevices.h"
#include "core/model/Streaming.h"

namespace qv::app::settingsadmin {

StreamingStatus fetchStreaming();
std::vector<AdminUser> fetchUsers();
void addUser(const std::string& email, const std::string& name, const std::string& role, const std::string& password);
void setUserRole(std::int64_t id, const std::string& role);
void setUserPassword(std::int64_t id, const std::string& password);
void removeUser(std::int64_t id);
void signInAs(std::int64_t id);
void sendTestMail(const std::string& to);
PushTestResponse sendTestPush();

}  // namespace qv::app::settingsadmin
