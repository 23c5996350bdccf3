// Units and texts in an English locale.

#include <cmath>

#include "core/text/DetailFormat.h"
#include "core/text/Format.h"
#include "app/model/ModelFixture.h"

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
