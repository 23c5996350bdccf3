#pragma once
// The colours of the chart kit, in every appearance: the plot, its grid and
// hairlines, the cursor's rule and dot, and the chips that read a value out.
// A series takes its own colour (SeriesColors, the accent, a tone).

#include "app/design/Colors.h"

namespace qv::design {

Color chartPlotFill();     // behind a plot that has its own surface: the card fill
Color chartGrid();         // "#e2e1da" / "#292826" / "#ddd7c8": grid lines
Color chartHairline();     // axis ticks, the plot's baseline
Color chartAxisLabel();    // tick labels: the muted grey
Color chartFaintLabel();   // empty states and quiet captions
Color chartRule();         // the cursor's rule and the dashed reference rules
Color chartDotRing();      // the ring around a marked point
Color chartChipFill();     // a light veil under a chip, after the platform's thin material
Color chartChipInk();      // a chip's text
Color chartChipEdge();     // a chip's outline
Color chartTrendFill();    // the area under a trend line: the accent, faint
Color chartHealthyBand();  // a healthy range behind a sparkline: the palette green at 0.12
// A series' own colour as the fill of its min/max band or area.
Color chartSeriesFill(const Color& series, double opacity);

}  // namespace qv::design
