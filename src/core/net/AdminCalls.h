#pragma once
// The member's own account (watch pairing, account deletion) and the
// administrator's people pages.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"
#include "core/net/ApiAnswers.h"

namespace qv {

class API;

WatchCode requestWatchCode(const API& api);                        // POST "/api/app/watchcode" {}
std::optional<double> fetchAccountDeletionStatus(const API& api);  // "requested_at", if any
// DELETE "/api/app/account-deletion" {"confirm":"DELETE"}; an answer that
// does not confirm both "ok" and "deleted" is an error (502).
void deleteAccount(const API& api);
std::vector<AdminUser> fetchUsers(const API& api);                            // GET "/api/admin/users"
ApiUsage fetchUsage(const API& api);                                          // GET "/api/admin/usage"
StreamingStatus fetchStreamingStatus(const API& api);                         // GET "/api/admin/streaming"
void deleteUser(const API& api, std::int64_t id);                             // DELETE "/api/admin/users/<id>"
void setDashboardCarShown(const API& api, std::string_view vin, bool shown);  // POST "/api/admin/dashboard-cars"
void grantAccess(const API& api, std::string_view vin, std::int64_t userId, const std::string& level);
void revokeAccess(const API& api, std::string_view vin, std::int64_t userId);  // POST "/api/admin/access"

}  // namespace qv
