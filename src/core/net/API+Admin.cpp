// The member's own account (watch pairing, account deletion) and the
// administrator's people pages.

#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"

namespace qv {

WatchCode API::requestWatchCode() const { return postReturning<WatchCode>("/api/app/watchcode", EmptyObject{}); }

std::optional<double> API::fetchAccountDeletionStatus() const {
    return send<AccountDeletionStatus>(makeRequest("/api/app/account-deletion", "GET")).requested_at;
}

void API::deleteAccount() const {
    auto request = makeRequest("/api/app/account-deletion", "DELETE", Json{{"confirm", "DELETE"}});
    // Telling the member the account is gone needs the server to say so.
    if (!send<AccountDeletionResult>(request).confirmed())
        throw APIError::http(502, "The server did not confirm account deletion. Please try again.");
}

std::vector<AdminUser> API::fetchUsers() const {
    return send<AdminUsersResponse>(makeRequest("/api/admin/users", "GET")).users.value_or(std::vector<AdminUser>{});
}

ApiUsage API::fetchUsage() const { return send<ApiUsage>(makeRequest("/api/admin/usage", "GET")); }

void API::deleteUser(std::int64_t id) const {
    sendConfirmed(makeRequest(ApiPath("/api/admin/users").segment(id), "DELETE"));
}

void API::setDashboardCarShown(std::string_view vin, bool shown) const {
    requireConfirmed(postReturning<OkResponse>("/api/admin/dashboard-cars",
                                               Json{{"vin", endpoint::checkedVin(vin)}, {"shown", shown}}));
}

void API::grantAccess(std::string_view vin, std::int64_t userId, const std::string& level) const {
    const Json body{{"vin", endpoint::checkedVin(vin)}, {"user_id", userId}, {"level", level}};
    requireConfirmed(postReturning<OkResponse>("/api/admin/access", body));
}

void API::revokeAccess(std::string_view vin, std::int64_t userId) const {
    const Json body{{"vin", endpoint::checkedVin(vin)}, {"user_id", userId}, {"revoke", true}};
    requireConfirmed(postReturning<OkResponse>("/api/admin/access", body));
}

}  // namespace qv
