#pragma once
// The driving view's own colours and type. The view is dark in every
// appearance, so its fills are fixed; "space" swaps in its navy and cyan.
// Fonts follow the appearance: the brand faces in "space", the system's
// (monospaced for captions) otherwise.

#include <QFont>

#include "app/design/Colors.h"

namespace qv::design::hud {

bool space();

// ---- colours ------------------------------------------------------------
Color backdropTop();     // "#0b1220"
Color backdropBottom();  // black
Color ink();             // "#edf4ff" in space, else white
Color ink(double opacity);
Color tileFill();    // "#101b2f" at 0.9 in space, else white at 0.08
Color panelFill();   // as the tile, white at 0.07 outside space
Color tileBorder();  // "#72ddf7" at 0.2 in space, else none
Color chipFill(bool highlighted);
Color chipInk(bool highlighted);
Color realtimeFill(bool live);    // green at 0.24 while a session runs
Color brakeChip();                // "#ff5d5d"
Color heaterChip();               // "#ff8a3d"
Color hvacChip();                 // "#78c8ff"
Color panelHvacChip();            // "#3d8fd6"
Color alarm();                    // "#ff5d5d"
Color brakeVeil(double opacity);  // "#ff2a1f"
Color pedalTrack();               // white at 0.22
Color driveColor();               // "#a1b3ff" space, "#ffc857" otherwise
Color regenColor();               // "#6cdda8" space, "#8ef0a1" otherwise
Color needleLight();              // "#72ddf7" space, "#9fd3ff" otherwise
Color needleEnd();                // "#edf4ff" space, else white
Color socGreen();
Color socAmber();
Color socRed();
Color faceCentre();              // "#17253d"
Color faceEdge();                // "#080e1c"
Color faceLine(double opacity);  // "#72ddf7"
Color faceArc();                 // "#a1b3ff" at 0.3

// ---- type ---------------------------------------------------------------
QFont caption();                    // 10.5 semibold: tile and panel captions
QFont statusWord();                 // 11 semibold: "LIVE" / "DRIVING"
QFont realtimeFont();               // 12 semibold: the realtime button
QFont realtimeSide();               // 10 medium: the quota line
QFont gearFont();                   // 17 bold
QFont destinationFont();            // 14 medium
QFont placeholderFont();            // 14 regular
QFont speedUnitFont();              // 26 semibold
QFont tileValue(double scale = 1);  // 27 semibold, display face; scaled down where a tile is too narrow
QFont chipFont();                   // 11 bold
QFont panelChipFont();              // 9 bold
QFont panelDetail();                // 11 semibold
QFont iconChip();                   // 15 bold
QFont sheetTitle();                 // 17 semibold: the editor's title
QFont sheetRowTitle();              // 13 regular
QFont sheetRowHint();               // 11 regular
// Sizes measured from the window or the dial.
QFont speedFont(qreal size);   // heavy display face
QFont panelValue(qreal size);  // bold display face
QFont dialFont(qreal size, QFont::Weight weight, bool rounded);
QFont dialDisplay(qreal size, QFont::Weight weight);

}  // namespace qv::design::hud
