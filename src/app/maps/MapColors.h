#pragma once
// The map's own colours, light and dark. Kept here until the design system's
// palette takes them over; the values are the kit's (placeholder fill, accent,
// palette green and red).

#include <QColor>

namespace qv::app::maps {

struct MapColors {
    QColor canvas;            // the plain map without tiles, and the placeholder fill
    QColor graticule;         // latitude and longitude lines on the plain canvas
    QColor accent;            // place marker, position dot
    QColor start;             // route start dot
    QColor end;               // route end dot
    QColor ring;              // the white ring around markers and the route casing
    QColor tileVeil;          // laid over light tiles in the dark scheme
    QColor chipFill;          // attribution, controls
    QColor chipInk;
    QColor chipBorder;
    QColor faintText;

    static const MapColors& light() {
        static const MapColors colors{QColor(0xef, 0xee, 0xe9), QColor(10, 10, 9, 20),  QColor(0x2a, 0x78, 0xd6),
                                      QColor(0x0c, 0xa3, 0x0c), QColor(0xd0, 0x3b, 0x3b), QColor(Qt::white),
                                      QColor(0, 0, 0, 0),       QColor(255, 255, 255, 225), QColor(0x15, 0x23, 0x33),
                                      QColor(10, 10, 9, 26),    QColor(0xa8, 0xa6, 0x9d)};
        return colors;
    }
    static const MapColors& dark() {
        static const MapColors colors{QColor(0x1e, 0x1e, 0x1c), QColor(250, 250, 248, 18), QColor(0x4a, 0x91, 0xe8),
                                      QColor(0x0c, 0xa3, 0x0c), QColor(0xd0, 0x3b, 0x3b),  QColor(Qt::white),
                                      QColor(0, 0, 0, 70),      QColor(21, 21, 20, 215),   QColor(0xfa, 0xfa, 0xf8),
                                      QColor(250, 250, 248, 28), QColor(0x60, 0x5e, 0x58)};
        return colors;
    }
    static const MapColors& forScheme(bool dark) { return dark ? MapColors::dark() : MapColors::light(); }
};

}  // namespace qv::app::maps
