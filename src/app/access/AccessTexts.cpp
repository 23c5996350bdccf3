#include "app/access/AccessTexts.h"

#include <algorithm>
#include <cmath>

namespace qv::app::pages::access {

std::vector<AdminUser> membersOffered(const std::vector<AdminUser>& users, const AccessVehicle& car) {
    std::vector<AdminUser> offered;
    for (const auto& user : users) {
        if (user.role && *user.role == "admin") continue;
        const bool holds =
            car.access && std::any_of(car.access->begin(), car.access->end(),
                                      [&](const AccessGrant& grant) { return grant.user_id == user.id; });
        if (!holds) offered.push_back(user);
    }
    return offered;
}

std::string offerTitle(const AdminUser& member, const std::string& level) {
    return member.email.value_or("?") + " \u2014 " + level;
}

bool claimableShown(const std::optional<JSONValue>& claimable) {
    if (!claimable) return false;
    if (const bool* flag = claimable->asBool()) return *flag;
    if (const double* number = claimable->asNumber()) return *number > 0;  // NaN is not
    return false;
}

std::string carHeading(const AccessVehicle& car) { return car.name ? *car.name : car.vin; }

std::string stopSharingTitle(const AccessGrant& grant) {
    return "Stop sharing with " + grant.email.value_or("this person") + "?";
}

std::string dashboardCarLine(const AccessVehicle& car) {
    const std::string who = car.dashboard_own.value_or(false) ? "Your car"
                            : car.owner_email                 ? *car.owner_email
                                                              : "Unassigned";
    const std::string tail = car.vin.size() > 6 ? car.vin.substr(car.vin.size() - 6) : car.vin;
    return who + " · " + tail;
}

bool dashboardToggleLocked(const AccessVehicle& car, bool saving) {
    return car.dashboard_own.value_or(false) || saving || !car.dashboard_shown.has_value();
}

}  // namespace qv::app::pages::access
