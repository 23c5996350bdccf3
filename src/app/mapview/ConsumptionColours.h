#pragma once
// The colours of a path by consumption, one rule for the live trail and the
// recorded routes: regenerating, thrifty, usual and thirsty stretches.

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace qv::design {

// Wh/km bands: thrifty below the first, thirsty from the second.
inline constexpr double kThriftyWhPerKm = 150;
inline constexpr double kThirstyWhPerKm = 220;

// The map's plain line colour without a reading.
QColor consumptionColour(std::optional<double> whPerKm);

struct ConsumptionBand {
    QString label;
    QColor colour;
};
// The legend's entries, in the order of the bands.
std::vector<ConsumptionBand> consumptionBands();

}  // namespace qv::design
