#pragma once
// The live driving strip's own colours: it stays dark in every appearance,
// so its fills are fixed, and the brake flash's red.

#include "app/design/Colors.h"

namespace qv::design::strip {

Color backgroundTop(bool space);              // "#112a3d" space, "#1c2129" otherwise
Color backgroundBottom(bool space);           // "#182240" space, "#13171d" otherwise
Color liveDot();                              // "#3ee58a"
Color delayInk();                             // "#ffc861": a traffic delay
Color brakeChip();                            // "#ff5d5d"
Color hotChip();                              // "#ffb347": a hot motor or pack
Color hotChipInk();                           // "#3a2400"
Color heaterChip();                           // "#ff8a3d"
Color hvacChip();                             // "#78c8ff" at 0.35
Color brakeFlashStart(double opacity = 1.0);  // "#ff2a1f"
Color brakeFlashEnd();                        // "#d21207"

}  // namespace qv::design::strip
