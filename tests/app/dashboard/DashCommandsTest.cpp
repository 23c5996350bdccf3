// The dashboard's command gate and the toast each outcome gives.

#include <gtest/gtest.h>

#include "app/dashboard/DashCommands.h"

namespace qv::app::pages {
namespace {

Summary summaryWith(const std::string& tesla) { return fromJson<Summary>(Json::parse(R"({"tesla":)" + tesla + "}")); }

TEST(DashCommands, GateReadsTheTeslaLinkAndTheCar) {
    Vehicle controlled;
    controlled.vin = "5YJ3E7EB2NF000001";
    Vehicle viewOnly = controlled;
    viewOnly.can_control = false;
    const Summary connected = summaryWith(R"({"connected":true})");
    const Summary emptyScopes = summaryWith(R"({"connected":true,"scopes":[]})");
    const Summary commandScope = summaryWith(R"({"connected":true,"scopes":["vehicle_device_data","vehicle_cmds"]})");
    const Summary readScope = summaryWith(R"({"connected":true,"scopes":["vehicle_device_data","vehicle_cmds_x"]})");
    const Summary unlinked = summaryWith(R"({"connected":false})");
    struct Case {
        const char* why;
        const Summary* summary;
        const Vehicle* car;
        bool admin;
        bool allowed;
    };
    const Case cases[] = {
        {"no summary", nullptr, &controlled, false, false},
        {"not connected", &unlinked, &controlled, true, false},
        {"connected, no scopes listed", &connected, &controlled, false, true},
        {"empty scope list allows", &emptyScopes, &controlled, false, true},
        {"a command scope", &commandScope, &controlled, false, true},
        {"scopes without a command one", &readScope, &controlled, false, false},
        {"no control of the car", &connected, &viewOnly, false, false},
        {"an administrator controls every car", &connected, &viewOnly, true, true},
        {"no car selected", &connected, nullptr, false, true},
    };
    for (const Case& c : cases) EXPECT_EQ(canSendCommands(c.summary, c.car, c.admin), c.allowed) << c.why;
    EXPECT_FALSE(canControlSelectedCar(&viewOnly, false));
    EXPECT_TRUE(canControlSelectedCar(&viewOnly, true));
    EXPECT_TRUE(canControlSelectedCar(nullptr, false));
}

TEST(DashCommands, ToastFollowsTheOutcome) {
    EXPECT_EQ(sentToast(true, "Charge limit 85 %"), (ToastChoice{"Already at that value", false, 3}));
    EXPECT_EQ(sentToast(false, "Charge limit 85 %"), (ToastChoice{"Charge limit 85 % — sent", false, 3}));
    EXPECT_EQ(sentToast(false, std::nullopt), std::nullopt) << "no label, nothing to say";
    EXPECT_EQ(failedToast("This demo is read-only"), (ToastChoice{"This demo is read-only", true, 6}));
}

}  // namespace
}  // namespace qv::app::pages
