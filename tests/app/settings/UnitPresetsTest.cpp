// The Display section's units: the preset rule, what settings carry, and
// which keys a choice sends.

#include <gtest/gtest.h>

#include "app/settings/UnitPresets.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {
namespace {

TEST(UnitPresetsTest, PresetRule) {
    struct Case {
        UnitSelection units;
        const char* preset;
    };
    const Case cases[] = {
        {{"km", "C", "bar"}, "metric"}, {{"mi", "F", "psi"}, "imperial"},
        {{"km", "F", "bar"}, "custom"}, {{"km", "C", "kPa"}, "custom"},  // kPa belongs to no preset
        {{"km", "C", "psi"}, "custom"}, {{"KM", "C", "bar"}, "custom"},  // exact: case matters
    };
    for (const auto& c : cases)
        EXPECT_EQ(unitPreset(c.units), c.preset) << c.units.distance << c.units.temperature << c.units.pressure;
}

TEST(UnitPresetsTest, PresetsStandForTheirUnitsAndCustomForNone) {
    EXPECT_EQ(presetUnits("metric"), (UnitSelection{"km", "C", "bar"}));
    EXPECT_EQ(presetUnits("imperial"), (UnitSelection{"mi", "F", "psi"}));
    EXPECT_EQ(presetUnits("custom"), std::nullopt);
    EXPECT_EQ(presetUnits("Metric"), std::nullopt);
}

TEST(UnitPresetsTest, SettingsUnitsOutsideTheAcceptedSetsFallBack) {
    struct Case {
        std::optional<std::string> distance, temperature, pressure;
        UnitSelection shown;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, {"mi", "F", "psi"}},
        {"km", "C", "bar", {"km", "C", "bar"}},
        {"km", "C", "kPa", {"km", "C", "kPa"}},
        {"km", "C", "kpa", {"km", "C", "psi"}},  // "kPa" only as written
        {"Km", "c", "BAR", {"mi", "F", "psi"}},
        {"miles", "celsius", "", {"mi", "F", "psi"}},
    };
    for (const auto& c : cases) {
        ServerSettings settings;
        settings.units_distance = c.distance;
        settings.units_temp = c.temperature;
        settings.units_pressure = c.pressure;
        EXPECT_EQ(unitsOf(settings), c.shown) << c.distance.value_or("-") << c.pressure.value_or("-");
    }
}

TEST(UnitPresetsTest, AChoiceSendsOnlyTheKeysItChanges) {
    // Metric while km, C and psi: only the pressure goes out.
    EXPECT_EQ(unitChanges({"km", "C", "psi"}, *presetUnits("metric")),
              (std::vector<UnitChange>{{"units_pressure", "bar"}}));
    // Metric from imperial: all three, in the order of the keys.
    EXPECT_EQ(unitChanges(*presetUnits("imperial"), *presetUnits("metric")),
              (std::vector<UnitChange>{{"units_distance", "km"}, {"units_temp", "C"}, {"units_pressure", "bar"}}));
    EXPECT_TRUE(unitChanges({"km", "F", "kPa"}, {"km", "F", "kPa"}).empty());
}

}  // namespace
}  // namespace qv::app::pages
