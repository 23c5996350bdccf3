// The battery card's range and energy rows and the pack's flow texts.

#include <gtest/gtest.h>

#include "CardsTestSupport.h"
#include "app/dashboard/cards/PackRowsModel.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {
namespace {

using testing::kImperial;
using testing::kMetric;
using testing::readings;
using testing::report;

std::optional<CardRow> rowNamed(const std::vector<CardRow>& rows, const std::string& label) {
    for (const auto& row : rows)
        if (row.label == label) return row;
    return std::nullopt;
}

TEST(PackRows, IdealRangeOnlyWhenItDiffersFromRatedByHalfAMile) {
    struct Case {
        const char* input;
        bool shown;
    };
    const Case cases[] = {
        {R"({"RatedRange": 250.0, "IdealBatteryRange": 250.3})", false},
        {R"({"RatedRange": 250.0, "IdealBatteryRange": 250.5})", true},
        {R"({"RatedRange": 250.0, "IdealBatteryRange": 249.5})", true},
        {R"({"IdealBatteryRange": 0.5})", true},  // rated absent counts as 0
        {R"({"IdealBatteryRange": 0.4})", false},
        {R"({"RatedRange": 250.0, "IdealBatteryRange": "260"})", false},  // text is no range
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(rowNamed(rangeRows({&latest, nullptr, kImperial, 0}), "Ideal range").has_value(), c.shown) << c.input;
    }
}

TEST(PackRows, WithoutReadingsOnlyRatedRangeShowsAndItReadsDash) {
    const auto rows = rangeRows({nullptr, nullptr, kMetric, 0});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "Rated range");
    EXPECT_EQ(rows[0].value, "—");
    const Latest latest = readings(R"({"RatedRange": 100, "EstBatteryRange": 90})");
    const auto metric = rangeRows({&latest, nullptr, kMetric, 0});
    ASSERT_EQ(metric.size(), 2u);
    EXPECT_EQ(metric[0].value, "161 km");
    EXPECT_EQ(metric[1].value, "145 km");
}

TEST(PackRows, ChargerEfficiencyRowWithAndWithoutAFigure) {
    const BatteryHealth measured =
        report(R"({"charger_efficiency": 0.9, "charger_efficiency_source": "measured", "charger_input_kwh": 40,
                   "charger_battery_kwh": 36})");
    const CardRow with = chargerEfficiencyRow(measured);
    EXPECT_EQ(with.value, "90.0%");
    EXPECT_EQ(with.note, measured.chargerEfficiencyCaption());
    EXPECT_EQ(with.help, measured.chargerEfficiencyExplanation());
    EXPECT_TRUE(with.help && !with.help->empty());
    const CardRow without = chargerEfficiencyRow(report("{}"));
    EXPECT_EQ(without.value, "Unavailable");
    EXPECT_EQ(without.note, "needs paired AC and battery energy readings");
    EXPECT_EQ(without.help, std::nullopt);
    // An empty help text adds no tooltip.
    EXPECT_EQ(rowWithHelp({"a", "b", {}, {}}, std::string()).help, std::nullopt);
}

TEST(PackRows, PackVoltageRule) {
    struct Case {
        const char* input;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {R"({"PackVoltage": 400, "PackCurrent": 12.5})", "400 V · 12.5 A"},
        {R"({"PackVoltage": 400})", "400 V"},
        {R"({"PackVoltage": 50})", std::nullopt},  // exactly 50 is no reading
        {R"({"PackVoltage": 50, "DetailedChargeState": "Charging", "FastChargerPresent": true,
             "ChargerVoltage": 398, "ChargerActualCurrent": 310})",
         "398 V · 310 A DC"},
        {R"({"DetailedChargeState": "Charging", "FastChargerPresent": true, "ChargerVoltage": 398})", "398 V · 0 A DC"},
        {R"({"DetailedChargeState": "Charging", "FastChargerPresent": false, "ChargerVoltage": 398})", std::nullopt},
        {R"({"DetailedChargeState": "Stopped", "FastChargerPresent": true, "ChargerVoltage": 398})", std::nullopt},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        const auto row = rowNamed(energyRows({&latest, nullptr, kMetric, 0}), "Pack voltage");
        EXPECT_EQ(row ? std::optional(row->value) : std::nullopt, c.value) << c.input;
    }
}

TEST(PackRows, BatteryTemperatureSpan) {
    struct Case {
        const char* input;
        fields::UnitPreferences units;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {R"({"ModuleTempMax": 24, "ModuleTempMin": 18})", kMetric, "18 °C – 24 °C"},
        {R"({"ModuleTempMax": 24})", kMetric, "24 °C – 24 °C"},
        {R"({"ModuleTempMax": 25, "ModuleTempMin": 20})", kImperial, "68 °F – 77 °F"},
        {R"({"ModuleTempMin": 20})", kMetric, std::nullopt},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        const auto row = rowNamed(energyRows({&latest, nullptr, c.units, 0}), "Battery temp");
        EXPECT_EQ(row ? std::optional(row->value) : std::nullopt, c.value) << c.input;
    }
}

TEST(PackRows, CellBalanceVerdicts) {
    struct Case {
        double low;
        std::int64_t millivolts;
        const char* verdict;
    };
    const Case cases[] = {{3.871, 29, "excellent"}, {3.870, 30, "healthy"}, {3.821, 79, "healthy"},
                          {3.820, 80, "uneven"},    {3.751, 149, "uneven"}, {3.750, 150, "high imbalance"},
                          {3.9, 0, "excellent"}};
    for (const Case& c : cases) {
        const Latest latest =
            readings(R"({"BrickVoltageMax": 3.9, "BrickVoltageMin": )" + fixedNumberText(c.low, 6) + "}");
        EXPECT_EQ(cellImbalanceMillivolts(&latest), c.millivolts) << c.low;
        EXPECT_EQ(cellBalanceVerdict(c.millivolts), c.verdict) << c.low;
    }
    // Readings too far apart for a whole number give no row rather than a wrapped one.
    const Latest wild = readings(R"({"BrickVoltageMax": 1e300, "BrickVoltageMin": -1e300})");
    EXPECT_EQ(cellImbalanceMillivolts(&wild), std::nullopt);
}

TEST(PackRows, EstimateNoteAndEnergyRowsFromTheReport) {
    const BatteryHealth battery = report(
        R"({"est_range": 372, "energy_left_kwh": 57.3, "measuredKwh": 73.5,
            "efficiency": {"whPerMile": 262, "drives": 14}})");
    EXPECT_EQ(estimateNote(&battery, kImperial), "262 Wh/mi over 14 drives");
    EXPECT_EQ(estimateNote(&battery, kMetric), "163 Wh/km over 14 drives");
    const auto rows = energyRows({nullptr, &battery, kImperial, 0});
    ASSERT_EQ(rows.size(), 3u);  // no readings: only the report's rows
    EXPECT_EQ(rows[0].value, "372 mi");
    EXPECT_EQ(rows[1].value, "57.3 kWh of 73.5 usable");
    // The table's figure for a new pack is no measured capacity.
    const BatteryHealth tableOnly = report(R"({"energy_left_kwh": 57.3, "originalKwh": 82})");
    EXPECT_EQ(energyRows({nullptr, &tableOnly, kImperial, 0})[0].value, "57.3 kWh");
    const BatteryHealth noDrives = report(R"({"est_range": 372, "efficiency": {"whPerMile": 262, "drives": 0}})");
    EXPECT_EQ(estimateNote(&noDrives, kImperial), std::nullopt);
    EXPECT_TRUE(rowNamed(energyRows({nullptr, &noDrives, kImperial, 0}), "Quorvel estimate"));
    EXPECT_EQ(usableCapacityKwh(nullptr), std::nullopt);
    EXPECT_EQ(usableCapacityKwh(&battery), 73.5);
    const BatteryHealth onlyNew = report(R"({"originalKwh": 78})");
    EXPECT_EQ(usableCapacityKwh(&onlyNew), 78);
}

TEST(PackFlow, IdleConsumers) {
    struct Case {
        const char* input;
        const char* consumers;
    };
    const Case cases[] = {
        {R"({"BatteryHeaterOn": true, "ClimateOn": true, "SentryMode": true})", "battery heater, climate, sentry"},
        {R"({"SentryMode": "ON"})", "sentry"},
        {R"({"SentryMode": "Armed"})", ""},
        {R"({"CabinOverheatProtectionMode": "On"})", "cabin protection"},
        {R"({"CabinOverheatProtectionMode": "on"})", ""},
        {R"({"CabinOverheatProtectionMode": "On", "ClimateOn": true})", "climate"},
        {R"({"PreconditioningEnabled": true, "DefrostMode": true, "UserPresent": true})",
         "preconditioning, defrost, someone in the car"},
        {R"({"ClimateOn": "true"})", ""},  // a text is not the bool
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(idleConsumers(&latest), c.consumers) << c.input;
    }
}

TEST(PackFlow, DrawNowAndHealthFlowTexts) {
    struct Case {
        const char* input;
        std::optional<ValueNote> drawNow;
        std::optional<ValueNote> flow;
    };
    const Case cases[] = {
        {R"({"PackCurrent": 10, "PackVoltage": 400})", ValueNote{"into the pack 4.00 kW", {}},
         ValueNote{"charging 4.00 kW", {}}},
        {R"({"PackCurrent": 10, "PackVoltage": 400, "DetailedChargeState": "Charging"})", std::nullopt,
         ValueNote{"charging 4.00 kW", {}}},
        {R"({"PackCurrent": -0.1, "PackVoltage": 400})", ValueNote{"idle", {}}, ValueNote{"idle", {}}},
        {R"({"PackCurrent": -0.125, "PackVoltage": 400})", ValueNote{"idle", {}}, ValueNote{"idle", {}}},  // 0.05 kW
        {R"({"PackCurrent": -5, "PackVoltage": 400, "ClimateOn": true})", ValueNote{"2.00 kW", "climate"},
         ValueNote{"2.00 kW", "climate"}},
        {R"({"PowerDraw": 1.234})", ValueNote{"1.23 kW", {}}, std::nullopt},
        {R"({"PowerDraw": 1.234, "DetailedChargeState": "Charging"})", std::nullopt, std::nullopt},
        {R"({"PowerDraw": 0})", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        const PackInputs in{&latest, nullptr, kMetric, 0};
        EXPECT_EQ(drawNowText(in), c.drawNow) << c.input;
        EXPECT_EQ(packFlowText(in), c.flow) << c.input;
    }
}

TEST(PackFlow, StalePackReadingsHideTheFlowRows) {
    Latest latest = readings(R"({"PackCurrent": -5, "PackVoltage": 400, "BatteryLevel": 50})");
    (*latest.data)["PackCurrent"].ts = 1'000'000;
    const BatteryHealth battery = report(R"({"measuredKwh": 60})");
    const double elevenMinutesLater = 1'000'000 + 11 * 60'000;
    const PackInputs stale{&latest, &battery, kMetric, elevenMinutesLater};
    EXPECT_EQ(drawNowText(stale), std::nullopt);
    EXPECT_EQ(packFlowText(stale), std::nullopt);
    EXPECT_FALSE(rowNamed(energyRows(stale), "Est. time at this draw"));
    const PackInputs fresh{&latest, &battery, kMetric, 1'000'000 + 9 * 60'000};
    EXPECT_TRUE(rowNamed(energyRows(fresh), "Drawing now"));
    EXPECT_TRUE(rowNamed(energyRows(fresh), "Est. time at this draw"));
}

TEST(PackFlow, TimeAtThisDraw) {
    const BatteryHealth sixty = report(R"({"measuredKwh": 60})");
    struct Case {
        const char* input;
        const BatteryHealth* battery;
        std::optional<std::string> time;
    };
    const Case cases[] = {
        {R"({"PowerDraw": 1.5, "BatteryLevel": 50})", &sixty, "20 h"},
        {R"({"PackCurrent": -3.75, "PackVoltage": 400, "BatteryLevel": 50})", &sixty, "20 h"},
        {R"({"PowerDraw": 1.5, "BatteryLevel": 0})", &sixty, std::nullopt},
        {R"({"PowerDraw": 1.5, "BatteryLevel": 50})", nullptr, std::nullopt},
        {R"({"PowerDraw": 1.5, "BatteryLevel": 50, "DetailedChargeState": "Charging"})", &sixty, std::nullopt},
        {R"({"PowerDraw": 0.05, "BatteryLevel": 50})", &sixty, std::nullopt},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(timeAtThisDraw({&latest, c.battery, kMetric, 0}), c.time) << c.input;
    }
}

}  // namespace
}  // namespace qv::app::pages
