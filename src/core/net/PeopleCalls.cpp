// Members, acting as another member, the access overview and share links.

#include "core/net/PeopleCalls.h"

#include "core/model/Access.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

void addUser(const API& api, const std::string& email, const std::string& name, const std::string& role,
             const std::string& password) {
    Json body{{"email", email}, {"name", name}, {"role", role}, {"password", password}};
    api.postAction("/api/admin/users", body);
}

void updateUser(const API& api, std::int64_t id, const std::optional<std::string>& role,
                const std::optional<std::string>& password) {
    // Only what was given: a missing key leaves that setting as it is.
    Json body = Json::object();
    if (role) body["role"] = *role;
    if (password) body["password"] = *password;
    api.postAction(ApiPath("/api/admin/users").segment(id), body);
}

void startImpersonating(const API& api, std::int64_t userId) {
    api.postAction("/api/admin/impersonate", Json{{"user_id", userId}});
}

void stopImpersonating(const API& api) {
    API::requireConfirmed(api.send<OkResponse>(API::makeRequest("/api/app/impersonate/stop", "POST")));
}

AccessResponse fetchAccess(const API& api) {
    return api.send<AccessResponse>(API::makeRequest("/api/admin/access", "GET"));
}

void deleteShareLink(const API& api, const std::string& token) {
    api.postAction("/api/admin/share", Json{{"token", token}, {"delete", true}});
}

}  // namespace qv
