#pragma once
// What is drawn over the map: lines, markers and the member's own position.
// Plain data; the map view and the snapshots paint them the same way.

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/design/MapColors.h"
#include "app/design/Palette.h"
#include "core/geo/Mercator.h"

class QPainter;
class QRectF;

namespace qv::design {

// A line through coordinates. `colors` and `widths` hold one entry per
// segment (point k to k + 1) or a single entry for the whole line; a missing
// entry repeats the last one. A casing is drawn under the whole line first.
struct MapPolyline {
    QString id;
    std::vector<geo::Coordinate> points;
    std::vector<QColor> colors{MapColors::defaultLine()};
    std::vector<qreal> widths{4.0};
    QColor casing;  // invalid: none
    qreal casingWidth = 6.5;
    qreal opacity = 1.0;
    bool operator==(const MapPolyline&) const = default;
};

// A marker whose box (`size`, in view points) is placed so that its unit
// point `anchor` lies on the coordinate. Without a `paint` routine it is a
// dot: a filled circle with a ring and a soft shadow, and an optional glyph.
struct MapMarker {
    QString id;
    geo::Coordinate at;
    QSizeF size{11, 11};
    QPointF anchor{0.5, 0.5};
    QColor fill;
    QColor ring = design::pureWhite();
    qreal ringWidth = 2.5;
    qreal shadowOpacity = 0.33;
    qreal shadowRadius = 2;
    QString glyph;  // a short text drawn in white at the centre
    QString title;  // tooltip and accessible name
    bool interactive = true;
    std::function<void(QPainter&, const QRectF&)> paint;
    // What of its drawing changes while it animates, in its box's own
    // coordinates (it may reach past the box): `MapView::setMarkerFrame`
    // repaints only this.
    std::optional<QRectF> animatedArea;
};

struct PositionDot {
    geo::Coordinate at;
    std::optional<double> heading;  // degrees clockwise from north
};

// Lines their owner keeps and shares as they are, so that many routes reach
// the map without a copy of their points. A group is compared by identity:
// its owner makes a new one for lines that changed.
struct MapLineGroup {
    std::shared_ptr<const std::vector<MapPolyline>> lines;
    qreal opacity = 1.0;  // times each line's own
    bool operator==(const MapLineGroup&) const = default;
};

struct MapOverlays {
    std::vector<MapLineGroup> lineGroups;  // drawn first, in order
    std::vector<MapPolyline> polylines;
    std::vector<MapMarker> markers;  // in drawing order: later ones on top
    std::optional<PositionDot> position;

    bool empty() const { return lineGroups.empty() && polylines.empty() && markers.empty() && !position; }
    // Every coordinate of the overlays, for fitting the camera to them.
    std::vector<geo::Coordinate> coordinates() const;
};

}  // namespace qv::design
