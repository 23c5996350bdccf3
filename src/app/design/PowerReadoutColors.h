#pragma once
// The power readouts' own colours where they sit on the accent fill (the
// dashboard's hero card) or on the "space" accent: brighter stand-ins for
// the good and warning tones, which would vanish there.

#include "app/design/Colors.h"

namespace qv::design::power {

Color regenOnAccent(double opacity = 1.0);  // "#4be38a": the regeneration bar's start
Color regenFigureOnAccent();                // "#7dffb0": a regenerating figure
Color drawEndOnAccent();                    // "#ffd166": the drawing bar's warm end
Color spaceRegenStart();                    // "#6cdda8"
Color spaceDrawEnd();                       // "#a1b3ff"

}  // namespace qv::design::power
