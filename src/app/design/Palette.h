#pragma once
// The named colours shared by every page: the four status tones and the mint
// accent (the same in every appearance), the themed roles that many pieces
// draw with, and the colours of a car's connection state and activity.
// A colour that belongs to one component lives in that component's palette
// beside this file (SignInColors, MapColors, ToneColors).

#include <optional>
#include <string_view>

#include "app/design/Colors.h"

namespace qv::design {

// Fixed colours, built once.
const Color& paletteGreen();   // good; a car online
const Color& paletteAmber();   // warning
const Color& paletteOrange();  // serious
const Color& paletteRed();     // critical; a car offline; badges
const Color& paletteMint();    // power-flow accent

// Themed roles (light / dark / art; "space" through the substitutes).
Color accent(double opacity = 1.0);    // "#2a78d6" / "#4a91e8" / "#f2761b"
Color accentTile();                    // the accent behind icons: 0.09 light, 0.13 dark, 0.1 art and space
Color titleInk(double opacity = 1.0);  // "#0a0a09" / "#fafaf8" / "#141414"
Color subtitleInk();                   // "#3d3c38" / "#b9b7ae" / "#403d36"
Color mutedInk();                      // "#a8a69d" / "#605e58" / "#a09a86": section labels, captions
Color idleGrey();                      // "#85837b" / "#807e77" / "#6e6a61": asleep, unknown
Color cardFill();                      // "#ffffff" / "#151514" / "#fbf8f0"
Color pageSurface();                   // "#f6f6f3" / "#0a0a0a" / "#f2eee3": the window behind the cards
Color inverseInk();                    // the page surface, as text on an ink fill
Color onAccentInk();                   // text on an accent fill: white; the page surface in "space"
Color wellFill();                      // "#efeee9" / "#1e1e1c" / "#ece7d8": fields, tracks, chips at rest
Color trackFill();                     // "#e4e3dd" / "#292826" / "#e0dac8": the empty part of a bar or gauge
Color progressStart();                 // "#1c5cab" / "#6ba5ed" / "#d35f0a": where a route's progress fill starts
Color hairline();                      // borders of fields, chips and buttons; "#bfdaff" at 0.16 in "space"
Color divider();                       // rules between rows; "#bfdaff" at 0.09 in "space"
Color pressedFill();                   // a pressed list row: the ink at 0.06 light, 0.08 dark, in every appearance
Color liftShadow();                    // under raised controls: "#0a0a09" at 0.045 light, black at half dark

// The status tones as text and strokes, where the fixed tones above would be
// too light on paper: the same in "art" as in light.
Color goodInk();     // "#006300" / "#3cc23c"
Color warningInk();  // "#855c00" / "#f0ae21"
Color seriousInk();  // "#9e4123" / "#f09468"
Color badInk();      // "#ac2020" / "#f37070"

// Pure black and white (alpha 0 … 255): shadows, dims, masks and the rings
// around markers, the same in every appearance.
QColor pureBlack(int alpha = 255);
QColor pureWhite(int alpha = 255);

// Case-blind; absent counts as empty.
Color vehicleStateColor(std::optional<std::string_view> state);
Color activityColor(std::optional<std::string_view> activity);

}  // namespace qv::design
