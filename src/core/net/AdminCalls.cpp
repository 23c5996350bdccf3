// The member's own account (watch pairing, account deletion) and the
// administrator's people pages.

#include "core/net/AdminCalls.h"

#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/model/Streaming.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"

namespace qv {

// A code refused with "ok": false is no code.
WatchCode requestWatchCode(const API& api) { return api.postConfirmed<WatchCode>("/api/app/watchcode", EmptyObject{}); }

std::optional<double> fetchAccountDeletionStatus(const API& api) {
    return api.send<AccountDeletionStatus>(API::makeRequest("/api/app/account-deletion", "GET")).requested_at;
}

void deleteAccount(const API& api) {
    auto request = API::makeRequest("/api/app/account-deletion", "DELETE", Json{{"confirm", "DELETE"}});
    // Telling the member the account is gone needs the server to say so.
    if (!api.send<AccountDeletionResult>(request).confirmed())
        throw APIError::http(502, "The server did not confirm account deletion. Please try again.");
}

std::vector<AdminUser> fetchUsers(const API& api) {
    return api.send<AdminUsersResponse>(API::makeRequest("/api/admin/users", "GET"))
        .users.value_or(std::vector<AdminUser>{});
}

ApiUsage fetchUsage(const API& api) { return api.send<ApiUsage>(API::makeRequest("/api/admin/usage", "GET")); }

StreamingStatus fetchStreamingStatus(const API& api) {
    return api.send<StreamingStatus>(API::makeRequest("/api/admin/streaming", "GET"));
}

void deleteUser(const API& api, std::int64_t id) {
    api.sendConfirmed(API::makeRequest(ApiPath("/api/admin/users").segment(id), "DELETE"));
}

void setDashboardCarShown(const API& api, std::string_view vin, bool shown) {
    API::requireConfirmed(api.postReturning<OkResponse>("/api/admin/dashboard-cars",
                                                        Json{{"vin", endpoint::checkedVin(vin)}, {"shown", shown}}));
}

void grantAccess(const API& api, std::string_view vin, std::int64_t userId, const std::string& level) {
    const Json body{{"vin", endpoint::checkedVin(vin)}, {"user_id", userId}, {"level", level}};
    API::requireConfirmed(api.postReturning<OkResponse>("/api/admin/access", body));
}

void revokeAccess(const API& api, std::string_view vin, std::int64_t userId) {
    const Json body{{"vin", endpoint::checkedVin(vin)}, {"user_id", userId}, {"revoke", true}};
    API::requireConfirmed(api.postReturning<OkResponse>("/api/admin/access", body));
}

}  // namespace qv
