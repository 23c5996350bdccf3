#include "app/services/AccessServer.h"

#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AccessLogCalls.h"
#include "core/net/AdminCalls.h"
#include "core/net/PeopleCalls.h"
#include "core/net/ShareCalls.h"

namespace qv::app::accessserver {

AccessLogPage fetchAccessLog(const AccessLogQuery& query) { return qv::fetchAccessLog(API::main(), query); }

AccessResponse fetchAccess() { return qv::fetchAccess(API::main()); }

void setDashboardCarShown(const std::string& vin, bool shown) { qv::setDashboardCarShown(API::main(), vin, shown); }

void grantAccess(const std::string& vin, std::int64_t userId, const std::string& level) {
    qv::grantAccess(API::main(), vin, userId, level);
}

void revokeAccess(const std::string& vin, std::int64_t userId) { qv::revokeAccess(API::main(), vin, userId); }

void deleteShareLink(const std::string& token) { qv::deleteShareLink(API::main(), token); }

ShareInfo fetchShareInfo(const std::string& vin) { return qv::fetchShareInfo(API::main(), vin); }

void shareWithAccount(const std::string& vin, const std::string& email, const std::string& level) {
    qv::shareWithAccount(API::main(), vin, email, level);
}

void stopSharing(const std::string& vin, std::int64_t userId) { qv::stopSharing(API::main(), vin, userId); }

std::optional<std::string> createShareLink(const std::string& vin, std::int64_t days, const std::string& level,
                                           bool claimable) {
    return qv::createShareLink(API::main(), vin, days, level, claimable);
}

void deleteCarShareLink(const std::string& vin, const std::string& token) {
    qv::deleteCarShareLink(API::main(), vin, token);
}

std::optional<std::string> shareLinkAddress(const std::string& token) { return qv::shareLinkAddress(token); }

bool isNoSuchUserError(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& failure) {
        return failure.kind() == APIError::Kind::http && failure.message() == "no_such_user";
    } catch (...) {
    }
    return false;
}

bool isRefusedError(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& failure) {
        return failure.kind() == APIError::Kind::http && failure.status() == 403;
    } catch (...) {
    }
    return false;
}

}  // namespace qv::app::accessserver
