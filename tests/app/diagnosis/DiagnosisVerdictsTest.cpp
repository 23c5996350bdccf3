// The live readings of the Diagnosis page and the verdicts drawn from them.

#include <gtest/gtest.h>

#include "DiagnosisTestSupport.h"
#include "app/diagnosis/DiagnosisReadings.h"

namespace qv::app::pages {
namespace {

using design::QVTone;
using testing::liveValues;
using testing::metric;

DiagnosisInputs with(const Latest& latest) {
    DiagnosisInputs in;
    in.latest = &latest;
    in.settings = metric();
    return in;
}

TEST(DiagnosisReadings, SpreadPowerAndBusy) {
    struct Case {
        const char* values;
        std::optional<int> spread;
        std::optional<double> power;
        bool busy;
    };
    const Case cases[] = {
        {R"({"BrickVoltageMax":3.9125,"BrickVoltageMin":3.8870})", 26, std::nullopt, false},  // 25.5 rounds up
        {R"({"BrickVoltageMax":3.9,"BrickVoltageMin":3.87,"VehicleSpeed":0})", 30, std::nullopt, false},
        {R"({"BrickVoltageMax":3.9,"PackVoltage":400,"PackCurrent":-50})", std::nullopt, 20, false},
        {R"({"PackVoltage":400,"PackCurrent":25,"DetailedChargeState":"Starting"})", std::nullopt, -10, true},
        {R"({"BatteryHeaterOn":"true"})", std::nullopt, std::nullopt, false},  // a text is no flag
        {R"({"BatteryHeaterOn":true})", std::nullopt, std::nullopt, true},
        {R"({"VehicleSpeed":12})", std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const Latest latest = liveValues(c.values);
        const auto in = with(latest);
        EXPECT_EQ(brickSpreadMv(in), c.spread) << c.values;
        EXPECT_EQ(packPowerKw(in), c.power) << c.values;
        EXPECT_EQ(packBusy(in), c.busy) << c.values;
    }
    EXPECT_FALSE(packBusy(DiagnosisInputs{}));
}

TEST(DiagnosisReadings, MotorsInPositionOrder) {
    const Latest rearOnly = liveValues(R"({"DiMotorCurrentR":120,"DiVBatR":350})");
    EXPECT_EQ(motorReads(with(rearOnly)),
              (std::vector<MotorRead>{{"Rear", 120, 42, false, std::nullopt, std::nullopt}}));

    const Latest three = liveValues(
        R"({"DiMotorCurrentRER":10,"DiMotorCurrentF":-2.5,"DiVBatF":350,"DiMotorCurrentREL":10,"PackVoltage":400,"DiHeatsinkTF":40,"DiStatorTempF":61})");
    const auto reads = motorReads(with(three));
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0], (MotorRead{"Front", -2.5, 0, true, 40, 61}));  // idle: no power
    EXPECT_EQ(reads[1].name, "Rear left");
    EXPECT_EQ(reads[1].kw, 4);  // from the pack voltage without its own
    EXPECT_EQ(reads[2].name, "Rear right");

    const Latest noVolts = liveValues(R"({"DiMotorCurrentF":10})");
    EXPECT_EQ(motorReads(with(noVolts))[0].kw, std::nullopt);
}

TEST(DiagnosisReadings, TemperatureTextInTheMembersUnit) {
    const testing::EnglishTexts english;
    DiagnosisInputs in;
    EXPECT_EQ(temperatureText(in, 40), "104 \u00b0F");  // no settings: Fahrenheit
    in.settings = metric();
    EXPECT_EQ(temperatureText(in, 40), "40 \u00b0C");
    EXPECT_EQ(temperatureText(in, std::nullopt), "\u2014");
}

TEST(DiagnosisVerdicts, CellBalanceModuleTemperatureAndIsolation) {
    struct SpreadCase {
        int spread;
        const char* text;
        QVTone tone;
    };
    const SpreadCase spreads[] = {
        {-5, "excellent balance", QVTone::Good},
        {29, "excellent balance", QVTone::Good},
        {30, "healthy", QVTone::Good},
        {79, "healthy", QVTone::Good},
        {80, "uneven \u2014 watch this", QVTone::Warning},
        {149, "uneven \u2014 watch this", QVTone::Warning},
        {150, "high imbalance \u2014 service check", QVTone::Critical},
    };
    for (const auto& c : spreads) EXPECT_EQ(cellBalanceVerdict(c.spread), (Verdict{c.tone, c.text})) << c.spread;
    EXPECT_EQ(cellBalanceVerdict(std::nullopt), std::nullopt);

    struct TempCase {
        double celsius;
        bool busy;
        const char* text;
    };
    const TempCase temps[] = {
        {34.9, false, "cool"},
        {35, false, "normal"},
        {35, true, "normal while charging"},
        {57.9, false, "hot at rest"},
        {57.9, true, "hot \u2014 but working"},
        {58, true, "very hot"},
        {58, false, "very hot"},
    };
    for (const auto& c : temps) EXPECT_EQ(moduleTempVerdict(c.celsius, c.busy)->text, c.text) << c.celsius;

    EXPECT_EQ(isolationVerdict(2000)->text, "no leakage");
    EXPECT_EQ(isolationVerdict(1999.9)->text, "reduced \u2014 keep an eye");
    EXPECT_EQ(isolationVerdict(500)->text, "reduced \u2014 keep an eye");
    EXPECT_EQ(isolationVerdict(499.9)->text, "low \u2014 service");
}

TEST(DiagnosisVerdicts, MotorHeatCountsTheStatorTwentyDegreesLower) {
    struct Case {
        std::optional<double> heat;
        std::optional<double> stator;
        Verdict verdict;
    };
    const Case cases[] = {
        {50, 85, {QVTone::Warning, "warm"}},  // level 65 from the stator
        {81, std::nullopt, {QVTone::Critical, "hot"}},
        {59.9, 79.9, {QVTone::Good, "cool"}},
        {std::nullopt, std::nullopt, {QVTone::Good, "cool"}},
    };
    for (const auto& c : cases) {
        MotorRead motor{"Front", 0, std::nullopt, true, c.heat, c.stator};
        EXPECT_EQ(motorHeatVerdict(motor), c.verdict);
    }
}

}  // namespace
}  // namespace qv::app::pages

namespace qv::app::pages {
namespace {

TEST(DiagnosisTones, TemperatureBoundsByPart) {
    struct Case {
        std::optional<double> celsius;
        TempKind kind;
        TempTone tone;
    };
    const Case cases[] = {
        {11.9, TempKind::Pack, TempTone::Cold},   {12, TempKind::Pack, TempTone::Ok},
        {34.9, TempKind::Pack, TempTone::Ok},     {35, TempKind::Pack, TempTone::Warm},
        {49.9, TempKind::Pack, TempTone::Warm},   {50, TempKind::Pack, TempTone::Hot},
        {-4, TempKind::Pack, TempTone::Cold},     {54.9, TempKind::Inverter, TempTone::Ok},
        {55, TempKind::Inverter, TempTone::Warm}, {75, TempKind::Inverter, TempTone::Hot},
        {69.9, TempKind::Stator, TempTone::Ok},   {70, TempKind::Stator, TempTone::Warm},
        {94.9, TempKind::Stator, TempTone::Warm}, {95, TempKind::Stator, TempTone::Hot},
        {11, TempKind::Stator, TempTone::Cold},   {std::nullopt, TempKind::Pack, TempTone::None},
    };
    for (const auto& c : cases) EXPECT_EQ(classifyTemperature(c.celsius, c.kind), c.tone) << c.celsius.value_or(-999);
    EXPECT_EQ(motorTempTone(60, 80), TempTone::Ok);  // the stator alone decides
    EXPECT_EQ(motorTempTone(std::nullopt, 80), TempTone::Hot);
    EXPECT_EQ(motorTempTone(std::nullopt, std::nullopt), TempTone::None);
    EXPECT_EQ(tempToneName(TempTone::Ok), "normal");
    EXPECT_EQ(tempToneName(TempTone::None), "\u2014");
}

}  // namespace
}  // namespace qv::app::pages
