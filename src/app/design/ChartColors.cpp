#include "app/design/ChartColors.h"

#include "app/design/Palette.h"

namespace qv::design {

Color chartPlotFill() { return cardFill(); }
Color chartGrid() { return themed("#e2e1da", "#292826", "#ddd7c8"); }
Color chartHairline() { return hairline(); }
Color chartAxisLabel() { return idleGrey(); }
Color chartFaintLabel() { return mutedInk(); }
Color chartRule() { return idleGrey(); }
Color chartDotRing() { return cardFill(); }
Color chartChipFill() { return themed("#ffffff", "#1c1c1a", "#fbf8f0", 0.88); }
Color chartChipInk() { return titleInk(); }
Color chartChipEdge() { return hairline(); }
Color chartTrendFill() { return accentTile(); }
Color chartHealthyBand() { return hexColor("#0ca30c", 0.12); }

Color chartSeriesFill(const Color& series, double opacity) {
    QColor light = series.light(), dark = series.dark();
    light.setAlphaF(static_cast<float>(light.alphaF() * opacity));
    dark.setAlphaF(static_cast<float>(dark.alphaF() * opacity));
    return {light, dark};
}

}  // namespace qv::design
