#include "app/diagnosis/ThermalReading.h"

namespace qv::app::pages {

ThermalReading blendThermal(const ThermalReading& from, const ThermalReading& to, double progress) {
    const auto blend = [progress](const std::optional<double>& a, const std::optional<double>& b) {
        return a && b ? std::optional(*a + (*b - *a) * progress) : b;
    };
    ThermalReading out = to;
    out.pack = blend(from.pack, to.pack);
    out.packMin = blend(from.packMin, to.packMin);
    for (std::size_t i = 0; i < out.motors.size(); ++i) {
        if (!from.motors[i] || !to.motors[i]) continue;
        out.motors[i] = std::pair(blend(from.motors[i]->first, to.motors[i]->first),
                                  blend(from.motors[i]->second, to.motors[i]->second));
    }
    return out;
}

}  // namespace qv::app::pages
