// Members, acting as another member, the access overview and share links.

#include "core/model/Access.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

void API::addUser(const std::string& email, const std::string& name, const std::string& role,
                  const std::string& password) const {
    Json body{{"email", email}, {"name", name}, {"role", role}, {"password", password}};
    postAction("/api/admin/users", body);
}

void API::updateUser(std::int64_t id, const std::optional<std::string>& role,
                     const std::optional<std::string>& password) const {
    // Only what was given: a missing key leaves that setting as it is.
    Json body = Json::object();
    if (role) body["role"] = *role;
    if (password) body["password"] = *password;
    postAction(ApiPath("/api/admin/users").segment(id), body);
}

void API::startImpersonating(std::int64_t userId) const {
    postAction("/api/admin/impersonate", Json{{"user_id", userId}});
}

void API::stopImpersonating() const {
    requireConfirmed(send<OkResponse>(makeRequest("/api/app/impersonate/stop", "POST")));
}

AccessResponse API::fetchAccess() const { return send<AccessResponse>(makeRequest("/api/admin/access", "GET")); }

void API::deleteShareLink(const std::string& token) const {
    postAction("/api/admin/share", Json{{"token", token}, {"delete", true}});
}

}  // namespace qv
