// The dashboard cards' figures in a German member's form: the decimal comma,
// a true minus and no negative zero, while a place's coordinates keep the
// point they are copied with.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CardsTestSupport.h"
#include "app/dashboard/cards/ChargingCardModel.h"
#include "app/dashboard/cards/DriveCardModel.h"
#include "app/dashboard/cards/HealthCardModel.h"
#include "app/dashboard/cards/PackRowsModel.h"
#include "app/dashboard/cards/TiresCardModel.h"
#include "app/dashboard/cards/WeatherCardModel.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {
namespace card_figures_form_test {

using testing::kMetric;
using testing::readings;
using testing::report;

const std::string kMinus = "\u2212";

class GermanMember : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"de_DE", "UTC", {}}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

std::optional<std::string> rowValue(const std::vector<CardRow>& rows, const std::string& label) {
    for (const CardRow& row : rows)
        if (row.label == label) return row.value;
    return std::nullopt;
}

// The power as the server writes it, in the C form whatever LC_NUMERIC says.
std::optional<std::string> calculatedPower(const std::string& kw) {
    const Latest latest = readings(R"({"DetailedChargeState": "Charging", "ChargePowerCalc": )" + kw + "}");
    return rowValue(chargingDetails(&latest, kMetric), "Calculated power");
}

std::optional<std::string> lost(const char* battery) {
    const BatteryHealth health = report(battery);
    return rowValue(healthRows({nullptr, &health, kMetric, 0}), "Lost");
}

std::optional<std::string> drainNow(const char* input) {
    const Latest latest = readings(input);
    const auto flow = packFlowText({&latest, nullptr, kMetric, 0});
    return flow ? std::optional(flow->value) : std::nullopt;
}

std::optional<std::string> packVoltage(const char* input) {
    const Latest latest = readings(input);
    return rowValue(energyRows({&latest, nullptr, kMetric, 0}), "Pack voltage");
}

std::optional<std::string> tyreTexts(const char* input) {
    const Latest latest = readings(input);
    const auto content = tiresCard(&latest, kMetric);
    if (!content) return std::nullopt;
    return content->pressureTexts[0] + " | " + content->caption;
}

struct Case {
    const char* name;
    std::function<std::optional<std::string>()> shown;
    std::string expected;
};

void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.shown(), c.expected) << c.name;
}

TEST_F(GermanMember, CardFiguresTakeTheDecimalComma) {
    check({
        {"tyre pressure and its reference",
         [] { return tyreTexts(R"({"TpmsPressureFl": 2.94, "TpmsRcpFront": 2.9, "TpmsRcpRear": 3.1})"); },
         "2,9 | recommended 2,9 front · 3,1 rear bar"},
        {"calculated power", [] { return calculatedPower("10.987"); }, "10,99 kW"},
        {"drain now", [] { return drainNow(R"({"PackCurrent": -3.1, "PackVoltage": 400})"); }, "1,24 kW"},
        {"weather figure", [] { return std::optional(shortNumber(12.34)); }, "12,3"},
        // A place is copied and searched with: it keeps the point.
        {"coordinates",
         [] {
             const Latest latest = readings(R"({"Location": {"latitude": 48.858370, "longitude": 2.294481}})");
             return std::optional(driveCard(&latest, nullptr, kMetric).coordinates);
         },
         "48.85837, 2.29448"},
    });
}

TEST_F(GermanMember, NegativeCardFiguresTakeTheTrueMinusAndNoNegativeZero) {
    check({
        {"capacity grown", [] { return lost(R"({"measuredKwh": 77.5, "originalKwh": 75.5})"); }, kMinus + "2 kWh"},
        {"capacity grown a hair", [] { return lost(R"({"measuredKwh": 75.52, "originalKwh": 75.5})"); }, "0 kWh"},
        {"capacity lost", [] { return lost(R"({"measuredKwh": 73.4, "originalKwh": 75.5})"); }, "2,1 kWh"},
        {"pack current out", [] { return packVoltage(R"({"PackVoltage": 398, "PackCurrent": -12.34})"); },
         "398 V · " + kMinus + "12,3 A"},
        {"pack current at rest", [] { return packVoltage(R"({"PackVoltage": 398, "PackCurrent": -0.04})"); },
         "398 V · 0 A"},
        {"power back into the grid", [] { return calculatedPower("-2"); }, kMinus + "2,00 kW"},
        {"power that rounds to nothing", [] { return calculatedPower("-0.001"); }, "0,00 kW"},
        {"frost", [] { return std::optional(shortNumber(-5.5)); }, kMinus + "5,5"},
        {"a frost that rounds away", [] { return std::optional(shortNumber(-0.04)); }, "0,0"},
        {"regenerating",
         [] {
             const Latest latest = readings(R"({"DrivePower": -12.34})");
             return std::optional(motionStats(&latest).back().value);
         },
         kMinus + "12,3 kW"},
        {"a temperature below zero", [] { return std::optional(cardTemperature(kMetric, -3)); }, kMinus + "3 °C"},
    });
}

}  // namespace card_figures_form_test
}  // namespace qv::app::pages
