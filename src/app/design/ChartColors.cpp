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

}  // namespace qv::design
