#pragma once
// The access & sharing page's rules and words, from the records alone: who
// may be offered a car, when a link reads as claimable, and the texts of its
// rows and questions.

#include <string>
#include <vector>

#include "core/model/Access.h"

namespace qv::app::pages::access {

// The members the "Share with…" menu offers for `car`, in the server's order:
// not administrators (exactly "admin"), not those who hold a grant on it.
std::vector<AdminUser> membersOffered(const std::vector<AdminUser>& users, const AccessVehicle& car);
// "sam@example.com — view" and "… — control"; "?" without an e-mail.
std::string offerTitle(const AdminUser& member, const std::string& level);

// The JSON Boolean true or a number above 0; nothing else.
bool claimableShown(const std::optional<JSONValue>& claimable);

// The heading of a car: its name (even an empty one), else its VIN.
std::string carHeading(const AccessVehicle& car);
// "Stop sharing with sam@example.com?" ("this person" without an e-mail).
std::string stopSharingTitle(const AccessGrant& grant);

// The dashboard cars page's second line: "Your car", the owner's e-mail or
// "Unassigned", then " · " and the VIN's last six characters.
std::string dashboardCarLine(const AccessVehicle& car);
// A row's switch is locked for an own car and while the server says nothing.
bool dashboardToggleLocked(const AccessVehicle& car, bool saving);

}  // namespace qv::app::pages::access
