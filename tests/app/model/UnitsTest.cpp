// Units and texts in an English locale.

#include <unicode/locid.h>

#include <cmath>

#include "app/model/ModelFixture.h"
#include "app/model/NumberFormat.h"

namespace qv::app::test {
namespace {

class UnitsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UErrorCode status = U_ZERO_ERROR;
        previous_ = icu::Locale::getDefault();
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(previous_, status);
        ModelFixture::TearDown();
    }
    void units(const std::string& settings) {
        model_->setSummary(decode<Summary>(R"({"vehicles":[],"settings":)" + settings + "}"));
    }
    icu::Locale previous_;
};

TEST_F(UnitsTest, NumbersDropTrailingZerosAndKeepOneDigitBelowAHundred) {
    EXPECT_EQ(formatNumber(std::nullopt, 0.3), "0.3");
    EXPECT_EQ(formatNumber(std::nullopt, 12.0), "12");
    EXPECT_EQ(formatNumber(std::nullopt, 123.4), "123");
    EXPECT_EQ(formatNumber(std::nullopt, 1234.0), "1,234");
    EXPECT_EQ(formatNumber(std::nullopt, NAN), "—");
    EXPECT_EQ(formatNumber(2, 1.005), "1.01");
}

TEST_F(UnitsTest, FormattersFollowTheMembersUnits) {
    units(R"({"units_distance":"KM","units_pressure":"psi"})");  // capitals are not "km"
    EXPECT_EQ(model_->formatDistance(10), "10 mi");
    EXPECT_EQ(model_->formatTemperature(20), "68 °F");
    EXPECT_EQ(model_->formatPressure(2.9), "42.1");
    EXPECT_EQ(model_->formatDistance(std::nullopt), "—");

    units(R"({"units_distance":"km","units_temp":"C","units_pressure":"kPa"})");
    EXPECT_EQ(model_->formatDistance(10), "16.1 km");
    EXPECT_EQ(model_->formatSpeed(0), "0 km/h");
    EXPECT_EQ(model_->formatTemperature(21.5), "21.5 °C");
    EXPECT_EQ(model_->formatPressure(2.9), "290");
    units(R"({"units_pressure":"bar"})");
    EXPECT_EQ(model_->formatPressure(2.9), "2.9");
}

TEST_F(UnitsTest, StatusTexts) {
    auto car = [](const char* json) { return decode<Vehicle>(json); };
    EXPECT_EQ(model_->carStatusText(car(R"({"vin":"A","status":"driving"})")), "Driving");
    EXPECT_EQ(model_->carStatusText(car(R"({"vin":"A","status":"driving","speed":62})")), "Driving · 62 mph");
    EXPECT_EQ(model_->carStatusText(car(R"({"vin":"A","status":"antimold","antimold":{"running":false}})")),
              "Anti Mold");
    model_->setClock([] { return 1000.0; });
    EXPECT_EQ(
        model_->carStatusText(car(R"({"vin":"A","status":"antimold","antimold":{"running":true,"ends_at":1690000}})")),
        "Anti Mold · 12 min");
    EXPECT_EQ(model_->carStatusText(car(R"({"vin":"A","status":"online"})")), std::nullopt);
}

TEST_F(UnitsTest, AppearanceIsSharedAndAnUnknownValueIgnored) {
    SignalCount changes(model_.get(), &AppModel::appearanceChanged);
    model_->applyAppearance("space");
    model_->applyAppearance("sepia");
    EXPECT_EQ(changes.count(), model_->appearance() == "space" ? 0 : 1);
    model_->applyAppearance("dark");
    EXPECT_EQ(model_->appearance(), "dark");
    EXPECT_EQ(Store::shared().string("appearance"), "dark");
}

}  // namespace
}  // namespace qv::app::test
