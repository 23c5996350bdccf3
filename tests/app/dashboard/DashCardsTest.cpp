// Which dashboard cards show: the member's layout over the catalogue, and
// each card's condition on the car's readings.

#include <gtest/gtest.h>

#include "app/dashboard/DashCards.h"

namespace qv::app::pages {
namespace {

Latest latestWith(const std::string& json) { return fromJson<Latest>(Json::parse(R"({"data":)" + json + "}")); }

TEST(DashCards, VisibleIdsFollowTheSavedLayout) {
    struct Case {
        const char* why;
        std::optional<DashboardLayout> layout;
        std::vector<std::string> firstIds;
        std::size_t count;
    };
    const std::vector<std::string> ordered = {"usage", "battery"};
    const Case cases[] = {
        {"no layout: all 18 in catalogue order", std::nullopt, {"driving", "battery", "health"}, 18},
        {"saved order first, the rest after",
         DashboardLayout{ordered, std::nullopt},
         {"usage", "battery", "driving"},
         18},
        // Old card names and repeats come from other versions of the app.
        {"unknown ids and repeats dropped",
         DashboardLayout{std::vector<std::string>{"gone", "media", "media", "battery"}, std::nullopt},
         {"media", "battery", "driving"},
         18},
        {"hidden ids left out",
         DashboardLayout{std::nullopt, std::vector<std::string>{"driving", "usage"}},
         {"battery", "health"},
         16},
    };
    for (const Case& c : cases) {
        const auto ids = visibleCardIds(c.layout);
        EXPECT_EQ(ids.size(), c.count) << c.why;
        for (std::size_t i = 0; i < c.firstIds.size(); ++i) EXPECT_EQ(ids.at(i), c.firstIds[i]) << c.why;
    }
    std::vector<std::string> all = catalogueIds();
    EXPECT_TRUE(visibleCardIds(DashboardLayout{std::nullopt, all}).empty()) << "a layout may hide every card";
}

TEST(DashCards, CardsShowWhenTheirDataIsThere) {
    struct Case {
        const char* why;
        std::string id;
        std::string data;  // the latest signals; "" for no latest at all
        bool shown;
    };
    const Case cases[] = {
        {"battery always", "battery", "", true},
        {"charging needs a signal", "charging", "", false},
        {"a finished charge still shows", "charging", R"({"DetailedChargeState":{"v":"Complete"}})", true},
        {"a closed port alone shows", "charging", R"({"ChargePortDoorOpen":{"v":false}})", true},
        {"one rear tyre as a number", "tires", R"({"TpmsPressureRr":{"v":2.9}})", true},
        {"tyres as text do not count", "tires", R"({"TpmsPressureFl":{"v":"2.9"},"TpmsPressureRr":{"v":"3"}})", false},
        {"location object", "drive", R"({"Location":{"v":{"latitude":52.1,"longitude":4.3}}})", true},
        {"location without longitude", "drive", R"({"Location":{"v":{"latitude":52.1}}})", false},
        {"location as text", "drive", R"({"Location":{"v":"52.1,4.3"}})", false},
        {"latitude as text", "drive", R"({"Location":{"v":{"latitude":"52.1","longitude":4.3}}})", false},
        {"sentry alone", "security", R"({"SentryMode":{"v":"Armed"}})", true},
        {"volume alone", "media", R"({"MediaAudioVolume":{"v":5}})", true},
        {"volume as text", "media", R"({"MediaAudioVolume":{"v":"5"}})", false},
        {"pack voltage", "pack", R"({"PackVoltage":{"v":395.1}})", true},
        {"climate from outside temperature", "climate", R"({"OutsideTemp":{"v":7}})", true},
        {"a null value is no value", "climate", R"({"InsideTemp":{"v":null}})", false},
        {"unknown id never", "gone", R"({"PackVoltage":{"v":395.1}})", false},
    };
    for (const Case& c : cases) {
        const std::optional<Latest> latest = c.data.empty() ? std::nullopt : std::optional(latestWith(c.data));
        CardInputs inputs;
        inputs.latest = latest ? &*latest : nullptr;
        EXPECT_EQ(cardShown(c.id, inputs), c.shown) << c.why;
    }
}

TEST(DashCards, DrivingEfficiencyUsageAndHistoryCards) {
    DrivingInfo stale;
    stale.staleDriving = true;
    stale.driving = false;
    DrivingInfo live;
    live.driving = true;
    live.staleDriving = false;
    BatteryHealth range;
    range.est_range = 240;
    Summary withCalls = fromJson<Summary>(Json::parse(R"({"tesla":{"calls":{"today":3}}})"));
    Summary without = fromJson<Summary>(Json::parse(R"({"tesla":{}})"));
    struct Case {
        const char* why;
        std::string id;
        CardInputs inputs;
        bool shown;
    };
    const Case cases[] = {
        {"stale drive shows the last drive card", "driving", {.driving = &stale}, true},
        {"a live drive has the strip instead", "driving", {.driving = &live}, false},
        {"range estimate without efficiency", "efficiency", {.battery = &range}, true},
        {"no battery report", "efficiency", {}, false},
        {"not an administrator", "usage", {.summary = &withCalls, .isAdmin = false}, false},
        {"administrator without counters", "usage", {.summary = &without, .isAdmin = true}, false},
        {"administrator with counters", "usage", {.summary = &withCalls, .isAdmin = true}, true},
        {"no recent drives", "trips", {}, false},
        {"recent charges", "charging_recent", {.hasRecentCharges = true}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(cardShown(c.id, c.inputs), c.shown) << c.why;
}

TEST(DashCards, RecentChargeEnergyCountsMissingAsZero) {
    std::vector<ChargeSession> charges(3);
    charges[0].kwh = 10;
    charges[2].kwh = 7.5;
    EXPECT_DOUBLE_EQ(recentChargesEnergy(charges), 17.5);
}

TEST(DashCards, LayoutEditorStartsFromTheSavedLayout) {
    const auto items = layoutEditorItems(false);
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(items[7].id, "pack");
    EXPECT_EQ(items[7].lockedNote, "needs live telemetry");
    EXPECT_FALSE(layoutEditorItems(true)[7].lockedNote);

    const DashboardLayout saved{std::vector<std::string>{"nope", "trips"},
                                std::vector<std::string>{"usage", "driving"}};
    const auto order = layoutStartOrder(saved);
    EXPECT_EQ(order.front(), "trips");
    EXPECT_EQ(order.size(), 18u);
    EXPECT_EQ(layoutStartHidden(saved), (std::vector<std::string>{"driving", "usage"}));
    EXPECT_TRUE(layoutStartHidden(std::nullopt).empty());
}

}  // namespace
}  // namespace qv::app::pages
