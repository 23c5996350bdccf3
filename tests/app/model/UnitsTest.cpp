// Units and texts in an English locale.

#include <cmath>

#include "app/design/Appearance.h"
#include "app/model/ModelFixture.h"
#include "app/services/Units.h"
#include "core/model/Account.h"
#include "core/model/OnDemandReader.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::app::test {
namespace {

class UnitsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        qv::setDefaultFormatContextForTesting({"en_US", "UTC", {}});
    }
    void TearDown() override {
        qv::setDefaultFormatContextForTesting({});
        ModelFixture::TearDown();
    }
    void units(const std::string& settings) {
        model_->setSummary(decode<Summary>(R"({"vehicles":[],"settings":)" + settings + "}"));
    }
    Units units() const { return Units(*model_); }
};

TEST_F(UnitsTest, NumbersDropTrailingZerosAndKeepOneDigitBelowAHundred) {
    // The model's texts use the kit's one formatter.
    EXPECT_EQ(qv::formatNumber(0.3), "0.3");
    EXPECT_EQ(qv::formatNumber(12.0), "12");
    EXPECT_EQ(qv::formatNumber(123.4), "123");
    EXPECT_EQ(qv::formatNumber(1234.0), "1,234");
    EXPECT_EQ(qv::formatNumber(NAN), "—");
    EXPECT_EQ(qv::formatNumber(2.25, 1), "2.2");  // an exact tie goes to even, not up
}

TEST_F(UnitsTest, FormattersFollowTheMembersUnits) {
    units(R"({"units_distance":"KM","units_pressure":"psi"})");  // capitals are not "km"
    EXPECT_EQ(units().formatDistance(10), "10 mi");
    EXPECT_EQ(units().formatTemperature(20), "68 °F");
    EXPECT_EQ(units().formatPressure(2.9), "42.1");
    EXPECT_EQ(units().formatDistance(std::nullopt), "—");

    units(R"({"units_distance":"km","units_temp":"C","units_pressure":"kPa"})");
    EXPECT_EQ(units().formatDistance(10), "16.1 km");
    EXPECT_EQ(units().formatSpeed(0), "0 km/h");
    EXPECT_EQ(units().formatTemperature(21.5), "21.5 °C");
    EXPECT_EQ(units().formatPressure(2.9), "290");
    units(R"({"units_pressure":"bar"})");
    EXPECT_EQ(units().formatPressure(2.9), "2.9");
}

// A German member reads the decimal comma and a true minus, never "-0".
TEST_F(UnitsTest, TextsInAGermanMembersForm) {
    qv::setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
    units(R"({"units_distance":"km","units_temp":"C","units_pressure":"bar"})");
    const std::pair<std::string, std::string> cases[] = {
        {units().formatPressure(2.94), "2,9"},
        {units().formatDistance(10), "16,1 km"},
        {units().formatTemperature(-3.25), "\u22123,2 °C"},
        {units().formatTemperature(-0.04), "0 °C"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

TEST_F(UnitsTest, StatusTexts) {
    auto car = [](const char* json) { return decode<Vehicle>(json); };
    EXPECT_EQ(units().carStatusText(car(R"({"vin":"A","status":"driving"})")), "Driving");
    EXPECT_EQ(units().carStatusText(car(R"({"vin":"A","status":"driving","speed":62})")), "Driving · 62 mph");
    EXPECT_EQ(units().carStatusText(car(R"({"vin":"A","status":"antimold","antimold":{"running":false}})")),
              "Anti Mold");
    model_->setClock([] { return 1000.0; });
    EXPECT_EQ(
        units().carStatusText(car(R"({"vin":"A","status":"antimold","antimold":{"running":true,"ends_at":1690000}})")),
        "Anti Mold · 12 min");
    EXPECT_EQ(units().carStatusText(car(R"({"vin":"A","status":"online"})")), std::nullopt);
}

TEST_F(UnitsTest, AppearanceIsSharedAndAnUnknownValueIgnored) {
    auto& preference = design::AppearancePreference::instance();
    const std::string before = preference.text().toStdString();
    model_->applyAppearance("space");
    SignalCount changes(&preference, &design::AppearancePreference::changed);
    model_->applyAppearance("sepia");
    model_->applyAppearance("space");
    EXPECT_EQ(changes.count(), 0);
    model_->applyAppearance("dark");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(preference.value(), design::Appearance::Dark);
    EXPECT_EQ(Store::shared().string("appearance"), "dark");
    preference.set(before);  // the preference outlives this test
}

// The server's theme is taken over through the same preference (nothing
// chosen here waits for the server: AppearanceRuleTest has that case).
TEST_F(UnitsTest, TheServersThemeIsAdopted) {
    auto& preference = design::AppearancePreference::instance();
    const std::string before = preference.text().toStdString();
    preference.set("space");
    units(R"({"theme":"art"})");
    model_->adoptServerTheme();
    EXPECT_EQ(preference.value(), design::Appearance::Art);
    EXPECT_EQ(Store::shared().string("appearance"), "art");
    units(R"({"theme":"sepia"})");  // unknown: the member's choice stands
    model_->adoptServerTheme();
    EXPECT_EQ(preference.value(), design::Appearance::Art);
    preference.set(before);
}

}  // namespace
}  // namespace qv::app::test
