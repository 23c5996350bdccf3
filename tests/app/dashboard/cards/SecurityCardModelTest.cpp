// The security and status cards' badges and rows.

#include <gtest/gtest.h>

#include "CardsTestSupport.h"
#include "app/dashboard/cards/SecurityCardModel.h"

namespace qv::app::pages {
namespace {

using design::QVTone;
using testing::kMetric;
using testing::readings;

std::optional<std::string> row(const std::vector<CardRow>& rows, const std::string& label) {
    for (const auto& r : rows)
        if (r.label == label) return r.value;
    return std::nullopt;
}

TEST(SecurityCard, SentryState) {
    struct Case {
        const char* value;
        std::optional<bool> on;
    };
    const Case cases[] = {{R"("Idle")", false}, {R"("OFF")", false}, {R"("")", false}, {R"("Armed")", true},
                          {R"("Aware")", true}, {"true", true},      {"false", false}, {"3", std::nullopt}};
    for (const Case& c : cases) {
        const Latest latest = readings(std::string(R"({"SentryMode": )") + c.value + "}");
        EXPECT_EQ(sentryState(&latest), c.on) << c.value;
    }
    EXPECT_EQ(sentryState(nullptr), std::nullopt);
}

TEST(SecurityCard, Badges) {
    const Latest latest = readings(R"({"Locked": false, "SentryMode": "Idle", "UserPresent": true})");
    EXPECT_EQ(securityBadges(&latest),
              (std::vector<CardBadge>{
                  {"Unlocked", QVTone::Warning}, {"Sentry off", QVTone::Neutral}, {"Driver present", QVTone::Info}}));
    const Latest locked = readings(R"({"Locked": true, "SentryMode": "Armed", "UserPresent": false})");
    EXPECT_EQ(securityBadges(&locked), (std::vector<CardBadge>{{"Locked", QVTone::Good}, {"Sentry on", QVTone::Info}}));
    const Latest numberSentry = readings(R"({"SentryMode": 1})");
    EXPECT_TRUE(securityBadges(&numberSentry).empty());
}

TEST(SecurityCard, Doors) {
    struct Case {
        const char* doors;
        std::optional<std::string> text;
        std::optional<std::string> frunk;
        std::optional<std::string> trunk;
    };
    const Case cases[] = {
        {R"({"DriverFront": false, "PassengerFront": "true", "DriverRear": 1, "Frunk": true})", "All closed", "Open",
         std::nullopt},
        {R"({"DriverFront": true, "PassengerRear": true, "Trunk": false})", "Driver Front, Passenger Rear open",
         std::nullopt, "Closed"},
        {R"("open")", std::nullopt, std::nullopt, std::nullopt},  // not an object: the group is gone
        {"3", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(std::string(R"({"DoorState": )") + c.doors + "}");
        const auto rows = securityRows(&latest);
        EXPECT_EQ(row(rows, "Doors"), c.text) << c.doors;
        EXPECT_EQ(row(rows, "Frunk"), c.frunk) << c.doors;
        EXPECT_EQ(row(rows, "Trunk"), c.trunk) << c.doors;
    }
}

TEST(SecurityCard, WindowsAndModes) {
    struct Case {
        const char* input;
        std::optional<std::string> windows;
    };
    const Case cases[] = {
        {R"({})", std::nullopt},
        {R"({"FdWindow": "half"})", "All closed"},  // known, never open
        {R"({"FdWindow": 0})", "All closed"},
        {R"({"FdWindow": 0.5, "RpWindow": 12, "FpWindow": 0})", "Front driver, Rear passenger open"},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(openWindowsText(&latest), c.windows) << c.input;
    }
    const Latest modes = readings(R"({"ValetModeEnabled": true, "RemoteStartEnabled": false})");
    const auto rows = securityRows(&modes);
    EXPECT_EQ(row(rows, "Valet mode"), "On");
    EXPECT_EQ(row(rows, "Remote start"), "Off");
}

TEST(SecurityCard, SpacedWords) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"DriverFront", "Driver Front"},
                          {"ABCDef", "ABCDef"},
                          {"Door2Open", "Door2 Open"},
                          {"", ""},
                          {"lower", "lower"},
                          {"PassengerRear", "Passenger Rear"}};
    for (const Case& c : cases) EXPECT_EQ(spacedWords(c.in), c.out) << c.in;
}

TEST(StatusCard, Rows) {
    Vehicle car;
    car.vin = "5YJ3E7EB2NF000001";
    car.state = "online";
    car.firmware.wrappedValue = "2024.8.7 a1b2c3d4";
    const Latest latest = readings(R"({"Locked": false, "Odometer": 100})");
    EXPECT_EQ(statusRows(&latest, &car, kMetric), (std::vector<CardRow>{{"State", "online", {}, {}},
                                                                        {"Locked", "No", {}, {}},
                                                                        {"Odometer", "161 km", {}, {}},
                                                                        {"Firmware", "2024.8.7", {}, {}}}));
    EXPECT_EQ(statusRows(nullptr, nullptr, kMetric),
              (std::vector<CardRow>{{"State", "—", {}, {}}, {"Locked", "—", {}, {}}}));
    car.firmware.wrappedValue = "2025.2.1";
    const Latest noOdometer = readings(R"({"Locked": true})");
    const auto rows = statusRows(&noOdometer, &car, kMetric);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(row(rows, "Firmware"), "2025.2.1");
    EXPECT_EQ(row(rows, "Locked"), "Yes");
}

}  // namespace
}  // namespace qv::app::pages
