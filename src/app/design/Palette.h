#pragma once
// The named colours shared by every page: the four status tones and the mint
// accent (the same in every appearance), the themed roles that many pieces
// draw with, and the colours of a car's connection state and activity.

#include "app/design/Colors.h"

#include <optional>
#include <string_view>

namespace qv::design {

// Fixed colours, built once.
const Color& paletteGreen();   // good; a car online
const Color& paletteAmber();   // warning
const Color& paletteOrange();  // serious
const Color& paletteRed();     // critical; a car offline; badges
const Color& paletteMint();    // power-flow accent

// Themed roles (light / dark / art; "space" through the substitutes).
Color accent(double opacity = 1.0);  // "#2a78d6" / "#4a91e8" / "#f2761b"
Color accentTile();                  // the accent behind icons: 0.09 light, 0.13 dark, 0.1 art and space
Color titleInk();                    // "#0a0a09" / "#fafaf8" / "#141414"
Color subtitleInk();                 // "#3d3c38" / "#b9b7ae" / "#403d36"
Color mutedInk();                    // "#a8a69d" / "#605e58" / "#a09a86": section labels, captions
Color idleGrey();                    // "#85837b" / "#807e77" / "#6e6a61": asleep, unknown
Color cardFill();                    // "#ffffff" / "#151514" / "#fbf8f0"

// Case-blind; absent counts as empty.
Color vehicleStateColor(std::optional<std::string_view> state);
Color activityColor(std::optional<std::string_view> activity);

}  // namespace qv::design
