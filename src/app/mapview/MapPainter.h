#pragma once
// The map's painting, shared by the live view and the offscreen snapshots.
// Each step is one function over a shared context, called in this order:
//   canvas → tiles → polylines → markers → position dot → attribution.

#include <QFont>
#include <QRectF>
#include <vector>

#include "app/design/MapColors.h"
#include "app/mapview/MapOverlays.h"
#include "core/geo/Camera.h"
#include "core/geo/Tiles.h"

class QPainter;

namespace qv::design {

class TileStore;
struct DrawnLine;

struct MapPaintContext {
    QPainter& painter;
    geo::Viewport viewport;
    MapColors colors;
    qreal devicePixelRatio = 1;
    // What this paint covers (a frame of an animation covers little); empty:
    // everything.
    QRectF exposed;
};

// The plain canvas: the fill and a faint graticule that makes panning visible.
void paintCanvas(MapPaintContext& ctx);
// The tiles that the store holds for the view; a missing tile is drawn from
// a coarser one where the store has it. Returns the keys the view needs.
std::vector<geo::TileKey> paintTiles(MapPaintContext& ctx, const TileStore& tiles, bool veil);
// The keys a view needs, without painting.
std::vector<geo::TileKey> neededTiles(const geo::Viewport& viewport, const TileStore& tiles, qreal devicePixelRatio);
void paintPolylines(MapPaintContext& ctx, const std::vector<MapPolyline>& polylines);
void paintLines(MapPaintContext& ctx, const std::vector<DrawnLine>& lines);
void paintMarkers(MapPaintContext& ctx, const std::vector<MapMarker>& markers);
void paintPositionDot(MapPaintContext& ctx, const PositionDot& dot);
void paintOverlays(MapPaintContext& ctx, const MapOverlays& overlays);
// The attribution chip at the bottom leading corner: the trailing one is
// where the assistant's pill rests over a page's end.
QRectF attributionChip(const geo::ViewSize& size, const QFont& font, const QString& text);
void paintAttribution(MapPaintContext& ctx, const QString& text);

// The box of a marker in view points.
QRectF markerRect(const geo::Viewport& viewport, const MapMarker& marker);

}  // namespace qv::design
