#pragma once
// What the access pages and the share sheet ask of the server, forwarded to
// the client's calls over its main session. Blocking: workers only; each
// throws on failure.

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/Access.h"
#include "core/model/AccessLog.h"
#include "core/model/Share.h"
#include "core/net/EndpointRecords.h"

namespace qv::app::accessserver {

AccessLogPage fetchAccessLog(const AccessLogQuery& query);

AccessResponse fetchAccess();
void setDashboardCarShown(const std::string& vin, bool shown);
void grantAccess(const std::string& vin, std::int64_t userId, const std::string& level);
void revokeAccess(const std::string& vin, std::int64_t userId);
void deleteShareLink(const std::string& token);

ShareInfo fetchShareInfo(const std::string& vin);
void shareWithAccount(const std::string& vin, const std::string& email, const std::string& level);
void stopSharing(const std::string& vin, std::int64_t userId);
std::optional<std::string> createShareLink(const std::string& vin, std::int64_t days, const std::string& level,
                                           bool claimable);
void deleteCarShareLink(const std::string& vin, const std::string& token);

// The public address of a share link on the stored server; absent without one.
std::optional<std::string> shareLinkAddress(const std::string& token);

// The server's "no_such_user" refusal: an HTTP error whose text is that code.
bool isNoSuchUserError(std::exception_ptr error);
// The server's refusal of a change this member may not make (HTTP 403).
bool isRefusedError(std::exception_ptr error);

}  // namespace qv::app::accessserver
