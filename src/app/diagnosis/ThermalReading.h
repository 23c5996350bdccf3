#pragma once
// The thermal map's figures: the pack's hottest and coldest module and each
// motor's stator and heat sink, and how a change counts from one to the next.

#include <array>
#include <optional>
#include <utility>

namespace qv::app::pages {

struct ThermalReading {
    std::optional<double> pack;
    std::optional<double> packMin;
    // Front, rear, rear left, rear right: stator and heat sink, °C.
    std::array<std::optional<std::pair<std::optional<double>, std::optional<double>>>, 4> motors;
    bool operator==(const ThermalReading&) const = default;
};

// The temperatures part of the way from `from` to `to` (0 … 1); a reading
// that is missing on either side shows as `to` has it.
ThermalReading blendThermal(const ThermalReading& from, const ThermalReading& to, double progress);

}  // namespace qv::app::pages
