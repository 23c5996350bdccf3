#include "app/mapview/MapPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "app/design/Contrast.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/mapview/RouteLayer.h"
#include "app/mapview/TileStore.h"
#include "core/geo/Tiles.h"

namespace qv::design {

namespace {

constexpr qreal kGraticuleSpacing = 120;  // points between lines, about
constexpr qreal kAttributionFont = design::type::kMapAttributionPixels;
constexpr qreal kAttributionPadding = 4;
constexpr qreal kAttributionMargin = 3;
constexpr qreal kAttributionStrip = 48;  // more than the chip and its margin in any text size
constexpr qreal kPositionRadius = 7;
constexpr qreal kPositionRing = 2.5;
constexpr qreal kPositionHalo = 18;

QPointF toQt(const geo::ViewPoint& p) { return {p.x, p.y}; }

double niceStep(double degrees) {
    static constexpr std::array<double, 19> steps{0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5,
                                                  1,      2,     5,     10,    15,   30,   45,   60,  90};
    for (double step : steps)
        if (step >= degrees) return step;
    return 90;
}

}  // namespace

void paintCanvas(MapPaintContext& ctx) {
    QPainter& p = ctx.painter;
    const geo::ViewSize size = ctx.viewport.size();
    const QRectF rect(0, 0, size.width, size.height);
    p.fillRect(rect, ctx.colors.canvas);

    const double scale = ctx.viewport.camera().scale;
    const double degreesPerPoint = scale / geo::kWorldSize * 360.0;
    const double step = niceStep(degreesPerPoint * kGraticuleSpacing);
    // The lines are one point wide on whole points. On the opaque canvas they
    // are opaque fills of the blended colour: a translucent line is blended
    // row by row, which the paint engine hands out to threads for each line.
    const QColor line =
        ctx.colors.canvas.alpha() == 255 ? over(ctx.colors.graticule, ctx.colors.canvas) : ctx.colors.graticule;
    const geo::MapRect visible = ctx.viewport.visibleRect();
    // Meridians, in the unwrapped longitudes that the view spans.
    const double west = visible.x / geo::kWorldSize * 360.0 - 180.0;
    const double east = visible.maxX() / geo::kWorldSize * 360.0 - 180.0;
    for (double lon = std::ceil(west / step) * step; lon <= east; lon += step) {
        const double x = ((lon + 180.0) / 360.0 * geo::kWorldSize - visible.x) / scale;
        p.fillRect(QRectF(std::round(x), 0, 1, size.height), line);
    }
    const geo::Coordinate top = ctx.viewport.coordinateAt({0, 0});
    const geo::Coordinate bottom = ctx.viewport.coordinateAt({0, size.height});
    for (double lat = std::ceil(bottom.latitude / step) * step; lat <= top.latitude; lat += step) {
        const double y = (geo::mapPointFor({lat, 0}).y - visible.y) / scale;
        p.fillRect(QRectF(0, std::round(y), size.width, 1), line);
    }
}

std::vector<geo::TileKey> neededTiles(const geo::Viewport& viewport, const TileStore& tiles, qreal devicePixelRatio) {
    const int zoom = geo::tileZoomFor(viewport.camera().scale, devicePixelRatio, tiles.maxZoom());
    std::vector<geo::TileKey> keys;
    for (const geo::TilePlacement& placement : geo::visibleTiles(viewport, zoom)) keys.push_back(placement.key);
    return keys;
}

std::vector<geo::TileKey> paintTiles(MapPaintContext& ctx, const TileStore& tiles, bool veil) {
    QPainter& p = ctx.painter;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int zoom = geo::tileZoomFor(ctx.viewport.camera().scale, ctx.devicePixelRatio, tiles.maxZoom());
    std::vector<geo::TileKey> keys;
    for (const geo::TilePlacement& placement : geo::visibleTiles(ctx.viewport, zoom)) {
        keys.push_back(placement.key);
        // Whole device pixels on both edges, so neighbours meet without seams.
        const qreal left = std::floor(placement.x), top = std::floor(placement.y);
        const QRectF target(left, top, std::ceil(placement.x + placement.size) - left,
                            std::ceil(placement.y + placement.size) - top);
        if (const QImage* image = tiles.tile(placement.key)) {
            p.drawImage(target, *image);
            continue;
        }
        for (int levels = 1; levels <= TileStore::kFallbackLevels; ++levels) {
            const auto ancestor = geo::ancestorOf(placement.key, levels);
            if (!ancestor) break;
            if (const QImage* image = tiles.tile(ancestor->key)) {
                const QRectF source(ancestor->u * image->width(), ancestor->v * image->height(),
                                    ancestor->extent * image->width(), ancestor->extent * image->height());
                p.drawImage(target, *image, source);
                break;
            }
        }
    }
    if (veil && ctx.colors.tileVeil.alpha() > 0) {
        const geo::ViewSize size = ctx.viewport.size();
        p.fillRect(QRectF(0, 0, size.width, size.height), ctx.colors.tileVeil);
    }
    p.restore();
    return keys;
}

void paintPolylines(MapPaintContext& ctx, const std::vector<MapPolyline>& polylines) {
    paintLines(ctx, drawnLines({}, polylines));
}

void paintLines(MapPaintContext& ctx, const std::vector<DrawnLine>& lines) {
    QPainter& p = ctx.painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const geo::ViewSize size = ctx.viewport.size();
    const auto pieces =
        routePieces(lines, [&](const MapPolyline& line) { return geo::projectPath(ctx.viewport, line.points); });
    paintPieces(p, pieces, QRectF(0, 0, size.width, size.height));
    p.restore();
}

QRectF markerRect(const geo::Viewport& viewport, const MapMarker& marker) {
    const geo::ViewPoint at = viewport.toView(marker.at);
    return {at.x - marker.anchor.x() * marker.size.width(), at.y - marker.anchor.y() * marker.size.height(),
            marker.size.width(), marker.size.height()};
}

namespace {

void paintShadow(QPainter& p, const QPointF& center, qreal radius, qreal blur, qreal opacity, qreal dy = 0) {
    if (opacity <= 0 || blur <= 0) return;
    const QPointF c = center + QPointF(0, dy);
    QRadialGradient gradient(c, radius + blur);
    const qreal inner = radius / (radius + blur);
    gradient.setColorAt(0, design::pureBlack(int(255 * opacity)));
    gradient.setColorAt(inner, design::pureBlack(int(255 * opacity)));
    gradient.setColorAt(1, design::pureBlack(0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(c, radius + blur, radius + blur);
}

void drawDisc(QPainter& p, const MapMarker& marker, const QPointF& center, qreal radius) {
    paintShadow(p, center, radius, marker.shadowRadius, marker.shadowOpacity);
    p.setPen(Qt::NoPen);
    p.setBrush(marker.fill);
    p.drawEllipse(center, radius, radius);
    if (marker.ringWidth > 0) {
        // The ring is drawn inside the circle's edge.
        p.setPen(QPen(marker.ring, marker.ringWidth));
        p.setBrush(Qt::NoBrush);
        const qreal r = radius - marker.ringWidth / 2;
        p.drawEllipse(center, r, r);
    }
}

// A dot's disc, ring and shadow are drawn once per look and place within a
// device pixel (to a quarter), then copied: a patch repainted under a pulsing
// ring draws the car's dot on every frame, and its three antialiased
// ellipses, one of them a gradient, were most of that frame.
void paintDisc(QPainter& p, const MapMarker& marker, const QPointF& center, qreal radius) {
    const QTransform& transform = p.worldTransform();
    if (!p.device() || transform.type() > QTransform::TxTranslate) {
        drawDisc(p, marker, center, radius);
        return;
    }
    constexpr int kPhases = 4;
    const qreal ratio = p.device()->devicePixelRatioF();
    const QPointF shift(transform.dx(), transform.dy());
    const QPointF at = (center + shift) * ratio;  // device pixels
    const QPointF whole(std::floor(at.x()), std::floor(at.y()));
    const int phaseX = int(std::round((at.x() - whole.x()) * kPhases));
    const int phaseY = int(std::round((at.y() - whole.y()) * kPhases));
    const int pad = int(std::ceil((radius + std::max<qreal>(marker.shadowRadius, 0) + 1) * ratio));
    const QString key = QStringLiteral("qv.mapDisc:%1:%2:%3:%4:%5:%6:%7:%8:%9")
                            .arg(radius)
                            .arg(ratio)
                            .arg(marker.fill.rgba(), 0, 16)
                            .arg(marker.ring.rgba(), 0, 16)
                            .arg(marker.ringWidth)
                            .arg(marker.shadowOpacity)
                            .arg(marker.shadowRadius)
                            .arg(phaseX)
                            .arg(phaseY);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(2 * pad + 2, 2 * pad + 2);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawDisc(painter, marker, QPointF(pad + qreal(phaseX) / kPhases, pad + qreal(phaseY) / kPhases) / ratio,
                 radius);
        painter.end();
        QPixmapCache::insert(key, picture);
    }
    p.drawPixmap((whole - QPointF(pad, pad)) / ratio - shift, picture);
}

void paintDot(QPainter& p, const MapMarker& marker, const QRectF& rect) {
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    paintDisc(p, marker, rect.center(), radius);
    if (!marker.glyph.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(std::max(design::type::kMapGlyphMinimumPixels, int(std::round(radius * 0.9))));
        font.setBold(true);
        p.setFont(font);
        p.setPen(design::pureWhite());
        p.drawText(rect, Qt::AlignCenter, marker.glyph);
    }
}

}  // namespace

namespace {

// Where a marker's drawing may reach: its box, what it animates, and its
// shadow and ring around them.
constexpr qreal kMarkerBleed = 8;

QRectF paintedArea(const MapMarker& marker, const QRectF& box) {
    QRectF area = box;
    if (marker.animatedArea) area |= marker.animatedArea->translated(box.topLeft());
    return area.adjusted(-kMarkerBleed, -kMarkerBleed, kMarkerBleed, kMarkerBleed);
}

}  // namespace

void paintMarkers(MapPaintContext& ctx, const std::vector<MapMarker>& markers) {
    QPainter& p = ctx.painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const MapMarker& marker : markers) {
        if (!geo::isValid(marker.at)) continue;
        const QRectF rect = markerRect(ctx.viewport, marker);
        if (!ctx.exposed.isEmpty() && !paintedArea(marker, rect).intersects(ctx.exposed)) continue;
        p.save();
        if (marker.paint)
            marker.paint(p, rect);
        else
            paintDot(p, marker, rect);
        p.restore();
    }
    p.restore();
}

void paintPositionDot(MapPaintContext& ctx, const PositionDot& dot) {
    if (!geo::isValid(dot.at)) return;
    QPainter& p = ctx.painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF center = toQt(ctx.viewport.toView(dot.at));
    QColor halo = ctx.colors.accent;
    halo.setAlphaF(0.16);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(center, kPositionHalo, kPositionHalo);
    if (dot.heading && std::isfinite(*dot.heading)) {
        // A cone from the centre towards the heading (0 = north, clockwise).
        QColor cone = ctx.colors.accent;
        cone.setAlphaF(0.35);
        p.save();
        p.translate(center);
        p.rotate(*dot.heading);
        QPainterPath wedge;
        wedge.moveTo(0, 0);
        wedge.arcTo(QRectF(-kPositionHalo * 2, -kPositionHalo * 2, kPositionHalo * 4, kPositionHalo * 4), 65, 50);
        wedge.closeSubpath();
        p.setBrush(cone);
        p.drawPath(wedge);
        p.restore();
    }
    paintShadow(p, center, kPositionRadius + kPositionRing, 2, 0.25, 0.5);
    p.setBrush(design::pureWhite());
    p.drawEllipse(center, kPositionRadius + kPositionRing, kPositionRadius + kPositionRing);
    p.setBrush(ctx.colors.accent);
    p.drawEllipse(center, kPositionRadius, kPositionRadius);
    p.restore();
}

void paintOverlays(MapPaintContext& ctx, const MapOverlays& overlays) {
    paintLines(ctx, drawnLines(overlays.lineGroups, overlays.polylines));
    paintMarkers(ctx, overlays.markers);
    if (overlays.position) paintPositionDot(ctx, *overlays.position);
}

QFont attributionFont(QFont font) {
    font.setPixelSize(int(kAttributionFont));
    return font;
}

QRectF attributionChip(const geo::ViewSize& size, const QFont& font, const QString& text) {
    if (text.isEmpty()) return {};
    const QFontMetricsF metrics(attributionFont(font));
    const qreal width = metrics.horizontalAdvance(text) + 2 * kAttributionPadding;
    const qreal height = metrics.height() + 2;
    return {kAttributionMargin, size.height - height - kAttributionMargin, width, height};
}

void paintAttribution(MapPaintContext& ctx, const QString& text) {
    if (text.isEmpty()) return;
    QPainter& p = ctx.painter;
    // A paint of a marker's frame seldom reaches the chip's strip at the
    // bottom: it then neither measures nor draws the text (each shapes it).
    if (!ctx.exposed.isEmpty() && ctx.exposed.bottom() < ctx.viewport.size().height - kAttributionStrip) return;
    const QRectF chip = attributionChip(ctx.viewport.size(), p.font(), text);
    if (!ctx.exposed.isEmpty() && !ctx.exposed.intersects(chip)) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(attributionFont(p.font()));
    p.setPen(Qt::NoPen);
    p.setBrush(ctx.colors.chipFill);
    p.drawRoundedRect(chip, 3, 3);
    p.setPen(ctx.colors.chipInk);
    p.drawText(chip, Qt::AlignCenter, text);
    p.restore();
}

std::vector<geo::Coordinate> MapOverlays::coordinates() const {
    std::vector<geo::Coordinate> all;
    for (const MapLineGroup& group : lineGroups)
        for (const MapPolyline& line : *group.lines) all.insert(all.end(), line.points.begin(), line.points.end());
    for (const MapPolyline& line : polylines) all.insert(all.end(), line.points.begin(), line.points.end());
    for (const MapMarker& marker : markers) all.push_back(marker.at);
    if (position) all.push_back(position->at);
    return all;
}

}  // namespace qv::design
