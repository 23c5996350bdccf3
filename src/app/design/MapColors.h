#pragma once
// The map's colours, resolved from the design system's roles each time a map
// is drawn, for the scheme it is drawn in (the view's own, or the window's).
// The map's buttons follow the scheme alone: they keep their light or dark
// look in "art" and "space", where they sit on map tiles, not on paper.

#include <QColor>

namespace qv::design {

struct MapColors {
    QColor canvas;     // the plain map without tiles, and the placeholder fill
    QColor graticule;  // latitude and longitude lines on the plain canvas
    QColor accent;     // place marker, position dot
    QColor start;      // route start dot
    QColor end;        // route end dot
    QColor ring;       // the white ring around markers and the route casing
    QColor tileVeil;   // laid over light tiles in the dark scheme
    QColor chipFill;   // attribution, controls
    QColor chipInk;
    QColor chipBorder;
    QColor faintText;
    QColor navFill;  // the "navigate" button: an ink capsule
    QColor navInk;   // with paper text
    QColor pinInk;   // the "open in maps" button: label text on the canvas colour
    QColor pinBorder;
    QColor coordinateText;  // the coordinates beside the buttons

    // A line drawn before a colour is given: the light scheme's accent, in
    // every appearance.
    static QColor defaultLine();
    // The car on the live driving map and its ring: the same blue in every
    // appearance, so the car never reads as a place marker.
    static QColor liveCar();

    static MapColors forScheme(bool dark);
    // The window's scheme right now.
    static MapColors current();
    static bool currentlyDark();
};

}  // namespace qv::design
