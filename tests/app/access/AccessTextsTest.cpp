// The access & sharing page's rules: who is offered a car and when a link
// reads as claimable.

#include <gtest/gtest.h>

#include "app/access/AccessTexts.h"

namespace qv::app::pages::access {
namespace access_texts_test {

AdminUser member(std::int64_t id, std::optional<std::string> role, std::optional<std::string> email = {}) {
    AdminUser user;
    user.id = id;
    user.role = std::move(role);
    user.email = std::move(email);
    return user;
}

TEST(AccessTexts, MembersOfferedSkipAdministratorsAndHolders) {
    const std::vector<AdminUser> users{member(1, "admin"), member(2, "Admin"), member(3, std::nullopt),
                                       member(4, "user", "kim@example.com")};
    AccessVehicle car;
    car.access = std::vector<AccessGrant>{AccessGrant{3}};
    std::vector<std::int64_t> ids;
    for (const auto& user : membersOffered(users, car)) ids.push_back(user.id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 4}));
    AccessVehicle other;  // no access list at all: everyone but the administrator
    EXPECT_EQ(membersOffered(users, other).size(), 3u);
    EXPECT_EQ(offerTitle(users[3], "control"), "kim@example.com \u2014 control");
    EXPECT_EQ(offerTitle(users[2], "view"), "? \u2014 view");
}

TEST(AccessTexts, ClaimableIsTrueOrAPositiveNumber) {
    const std::pair<std::optional<JSONValue>, bool> cases[] = {
        {JSONValue::boolean(true), true},
        {JSONValue::wholeNumber(1), true},
        {JSONValue::number(0.5), true},
        {JSONValue::boolean(false), false},
        {JSONValue::wholeNumber(0), false},
        {JSONValue::number(-1), false},
        {JSONValue::string("true"), false},
        {JSONValue(), false},
        {std::nullopt, false},
    };
    for (const auto& [value, shown] : cases) EXPECT_EQ(claimableShown(value), shown);
}

TEST(AccessTexts, HeadingsAndQuestions) {
    AccessVehicle car;
    car.vin = "5YJ3E7EB2NF000001";
    EXPECT_EQ(carHeading(car), "5YJ3E7EB2NF000001");
    car.name = "";
    EXPECT_EQ(carHeading(car), "");
    AccessGrant grant;
    EXPECT_EQ(stopSharingTitle(grant), "Stop sharing with this person?");
    grant.email = "sam@example.com";
    EXPECT_EQ(stopSharingTitle(grant), "Stop sharing with sam@example.com?");
}

TEST(AccessTexts, DashboardCarLines) {
    AccessVehicle car;
    car.vin = "5YJ3E7EB2NF000001";
    EXPECT_EQ(dashboardCarLine(car), "Unassigned \u00b7 000001");
    car.owner_email = "sam@example.com";
    EXPECT_EQ(dashboardCarLine(car), "sam@example.com \u00b7 000001");
    car.dashboard_own = true;
    car.vin = "ABC";
    EXPECT_EQ(dashboardCarLine(car), "Your car \u00b7 ABC");
    EXPECT_TRUE(dashboardToggleLocked(car, false));  // own car
    car.dashboard_own = false;
    EXPECT_TRUE(dashboardToggleLocked(car, false));  // the server said nothing
    car.dashboard_shown = false;
    EXPECT_FALSE(dashboardToggleLocked(car, false));
    EXPECT_TRUE(dashboardToggleLocked(car, true));
}

}  // namespace access_texts_test
}  // namespace qv::app::pages::access
