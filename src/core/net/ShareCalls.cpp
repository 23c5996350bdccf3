#include "core/net/ShareCalls.h"

#include "core/model/Share.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"

namespace qv {
namespace {

ApiPath sharePath(std::string_view vin) {
    ApiPath path("/api/app/share");
    path.vin(vin);
    return path;
}

}  // namespace

ShareInfo fetchShareInfo(const API& api, std::string_view vin) {
    return api.send<ShareInfo>(API::makeRequest(sharePath(vin), "GET"));
}

void shareWithAccount(const API& api, std::string_view vin, const std::string& email, const std::string& level) {
    api.postAction(sharePath(vin), Json{{"email", email}, {"level", level}});
}

void stopSharing(const API& api, std::string_view vin, std::int64_t userId) {
    api.postAction(sharePath(vin), Json{{"revoke_user", userId}});
}

std::optional<std::string> createShareLink(const API& api, std::string_view vin, std::int64_t days,
                                           const std::string& level, bool claimable) {
    Json body{{"link", 1}, {"days", days}, {"level", level}, {"claimable", claimable ? 1 : 0}};
    return api.postReturning<ShareLinkCreated>(sharePath(vin), body).token;
}

void deleteCarShareLink(const API& api, std::string_view vin, const std::string& token) {
    api.postAction(sharePath(vin), Json{{"delete_token", token}});
}

std::optional<std::string> shareLinkAddress(std::string_view token) {
    try {
        // The request is only built, never sent: its address is the link's.
        return API::makeRequest(ApiPath("/s").segment(token), "GET").url;
    } catch (const APIError&) {
        return std::nullopt;
    }
}

}  // namespace qv
