#pragma once
// The map's colours, resolved from the design system's roles each time a map
// is drawn, for the scheme it is drawn in (the view's own, or the window's).

#include <QColor>

namespace qv::app::maps {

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

    static MapColors forScheme(bool dark);
    // The window's scheme right now.
    static MapColors current();
    static bool currentlyDark();
};

}  // namespace qv::app::maps
