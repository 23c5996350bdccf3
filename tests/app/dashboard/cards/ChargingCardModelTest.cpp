// The charging card's AC and DC rules: state, tiles, the current control
// and the detail rows.

#include <gtest/gtest.h>

#include "CardsTestSupport.h"
#include "app/dashboard/cards/ChargingCardModel.h"

namespace qv::app::pages {
namespace {

using testing::kImperial;
using testing::kMetric;
using testing::readings;

std::optional<std::string> row(const std::vector<CardRow>& rows, const std::string& label) {
    for (const auto& r : rows)
        if (r.label == label) return r.value;
    return std::nullopt;
}

std::vector<std::string> labels(const std::vector<CardRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.label);
    return out;
}

TEST(ChargingCard, StatusAndStrip) {
    struct Case {
        const char* input;
        std::string status;
        bool charging;
    };
    const Case cases[] = {
        {R"({"DetailedChargeState": "Disconnected"})", "Unplugged", false},
        {R"({"DetailedChargeState": "NoPower"})", "No power", false},
        {R"({"DetailedChargeState": "Starting"})", "Starting", true},
        {R"({"DetailedChargeState": ""})", "—", false},
        {R"({})", "—", false},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        const auto content = chargingCard(&latest, kMetric, true);
        EXPECT_EQ(content.status, c.status) << c.input;
        EXPECT_EQ(content.charging, c.charging) << c.input;
        EXPECT_EQ(content.tiles.size(), c.charging ? 3u : 0u) << c.input;
    }
    const auto none = chargingCard(nullptr, kMetric, true);
    EXPECT_EQ(none.status, "—");
    EXPECT_TRUE(none.rows.empty());
    EXPECT_FALSE(none.amps);
}

TEST(ChargingCard, DcTestAndSupplyTile) {
    struct Case {
        const char* input;
        bool dc;
        ChargingTile supply;
    };
    const Case cases[] = {
        {R"({"DetailedChargeState": "Charging", "FastChargerPresent": true, "PackVoltage": 398, "ChargerVoltage": 0})",
         true,
         {"398 V", "DC supply"}},
        {R"({"DetailedChargeState": "Charging", "FastChargerPresent": true, "PackVoltage": 30})",
         true,
         {"DC", "DC supply"}},
        // A false fast-charger flag still lets the DC power decide.
        {R"({"DetailedChargeState": "Charging", "FastChargerPresent": false, "DCChargingPower": 50,
             "PackVoltage": 380})",
         true,
         {"380 V", "DC supply"}},
        {R"({"DetailedChargeState": "Charging", "ChargerVoltage": 40})", false, {"—", "supply"}},
        {R"({"DetailedChargeState": "Charging", "ChargerVoltage": 229, "PackVoltage": 380})",
         false,
         {"229 V", "supply"}},
        {R"({"DetailedChargeState": "Stopped", "FastChargerPresent": true})", false, {"—", "supply"}},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(isDCCharging(&latest), c.dc) << c.input;
        EXPECT_EQ(chargingTiles(&latest)[0], c.supply) << c.input;
    }
    const Latest ac = readings(R"({"DetailedChargeState": "Charging", "ChargerVoltage": 40})");
    EXPECT_EQ(row(chargingDetails(&ac, kMetric), "Voltage"), std::nullopt);
    const Latest flow = readings(R"({"DetailedChargeState": "Charging", "BatteryLevel": 62.5})");
    EXPECT_EQ(chargingTiles(&flow)[1], (ChargingTile{"0 kW", "flowing"}));
    EXPECT_EQ(chargingTiles(&flow)[2], (ChargingTile{"62.5%", "pack"}));
}

TEST(ChargingCard, CurrentByAcOrDc) {
    struct Case {
        const char* input;
        std::optional<std::string> current;
    };
    const Case cases[] = {
        {R"({"DetailedChargeState": "Charging", "FastChargerPresent": true, "PackCurrent": -350})", "350 A"},
        {R"({"DetailedChargeState": "Charging", "FastChargerPresent": true, "PackCurrent": 0.4,
             "ChargerActualCurrent": 300})",
         std::nullopt},
        {R"({"DetailedChargeState": "Charging", "ChargerActualCurrent": 16})", "16 A"},
        {R"({"DetailedChargeState": "Charging", "ChargerActualCurrent": 0})", std::nullopt},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(row(chargingDetails(&latest, kMetric), "Current"), c.current) << c.input;
    }
}

TEST(ChargingCard, RowsWhileNotCharging) {
    const Latest latest = readings(
        R"({"DetailedChargeState": "Complete", "ChargeAmps": 16, "ChargeCurrentRequest": 16, "ChargerPhases": 3,
            "ChargePortDoorOpen": false, "ACChargingEnergyIn": 12.4, "ChargePowerCalc": 7})");
    const auto rows = chargingDetails(&latest, kMetric);
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"Max current", "Last session added", "Port"}));
    EXPECT_EQ(row(rows, "Max current"), "16 A");
    EXPECT_EQ(row(rows, "Port"), "Closed");
}

TEST(ChargingCard, RowsWhileCharging) {
    const Latest ac = readings(
        R"({"DetailedChargeState": "Charging", "MinutesToFullCharge": 90, "ChargerVoltage": 229,
            "ChargerActualCurrent": 16, "ChargePowerCalc": 10.987, "ChargeCurrentRequest": 16, "ChargeAmps": 32,
            "ChargeRateMilePerHour": 20, "ACChargingEnergyIn": 8.2, "ChargerPhases": 3, "ChargePortDoorOpen": true})");
    const auto rows = chargingDetails(&ac, kMetric);
    EXPECT_EQ(labels(rows),
              (std::vector<std::string>{"Time to limit", "Voltage", "Current", "Calculated power", "Requested",
                                        "Max current", "Rate", "Energy added", "Phases", "Port"}));
    EXPECT_EQ(row(rows, "Calculated power"), "10.99 kW");
    EXPECT_EQ(row(rows, "Rate"), "32.2 km/hr");
    EXPECT_EQ(row(chargingDetails(&ac, kImperial), "Rate"), "20 mi/hr");

    const Latest dc = readings(
        R"({"DetailedChargeState": "Charging", "FastChargerPresent": true, "ChargeCurrentRequest": 16,
            "ChargeAmps": 32, "ChargerPhases": 3})");
    const auto dcRows = chargingDetails(&dc, kMetric);
    EXPECT_EQ(labels(dcRows), (std::vector<std::string>{"Fast charger"}));
    EXPECT_EQ(row(dcRows, "Fast charger"), "Yes");
    const Latest named = readings(R"({"DetailedChargeState": "Charging", "FastChargerPresent": true,
                                      "FastChargerType": ""})");
    EXPECT_EQ(row(chargingDetails(&named, kMetric), "Fast charger"), "");
}

TEST(ChargingCard, CurrentControlAndItsCeiling) {
    struct Case {
        const char* input;
        double ceiling;
    };
    const Case cases[] = {
        {R"({"ChargeCurrentRequestMax": 4, "ChargeCurrentRequest": 48})", 48},
        {R"({"ChargeCurrentRequestMax": 4, "ChargeCurrentRequest": 16})", 32},
        {R"({"ChargeCurrentRequestMax": 40.4, "ChargeCurrentRequest": 48})", 40},
        {R"({"ChargeCurrentRequestMax": 1e300, "ChargeCurrentRequest": 16})", 32},  // no whole number: the fallback
        {R"({})", 32},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(ampsCeiling(&latest), c.ceiling) << c.input;
    }
    const Latest ac = readings(R"({"DetailedChargeState": "Charging", "ChargeCurrentRequest": 16,
                                   "ChargerVoltage": 230, "ChargerActualCurrent": 16})");
    EXPECT_TRUE(chargingCard(&ac, kMetric, true).amps);
    EXPECT_FALSE(chargingCard(&ac, kMetric, false).amps);  // the car takes no commands from here
    const Latest dc = readings(R"({"DetailedChargeState": "Charging", "ChargeCurrentRequest": 16,
                                   "FastChargerPresent": true})");
    EXPECT_FALSE(chargingCard(&dc, kMetric, true).amps);
}

}  // namespace
}  // namespace qv::app::pages
