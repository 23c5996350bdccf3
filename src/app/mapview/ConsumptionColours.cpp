#include "app/mapview/ConsumptionColours.h"

#include "app/design/MapColors.h"
#include "app/design/Palette.h"
#include "app/kit/Tones.h"

namespace qv::design {

QColor consumptionColour(std::optional<double> whPerKm) {
    if (!whPerKm) return MapColors::defaultLine();
    if (*whPerKm < 0) return accent().resolved();  // regenerating
    if (*whPerKm < kThriftyWhPerKm) return toneColor(QVTone::Good).resolved();
    if (*whPerKm < kThirstyWhPerKm) return toneColor(QVTone::Warning).resolved();
    return toneColor(QVTone::Critical).resolved();
}

std::vector<ConsumptionBand> consumptionBands() {
    const QString thrifty = QString::number(kThriftyWhPerKm);
    const QString thirsty = QString::number(kThirstyWhPerKm);
    return {
        {QStringLiteral("Regen"), consumptionColour(-1)},
        {QStringLiteral("Under %1 Wh/km").arg(thrifty), consumptionColour(kThriftyWhPerKm - 1)},
        {QStringLiteral("%1\u2013%2").arg(thrifty, thirsty), consumptionColour(kThriftyWhPerKm)},
        {QStringLiteral("Over %1").arg(thirsty), consumptionColour(kThirstyWhPerKm)},
    };
}

}  // namespace qv::design
