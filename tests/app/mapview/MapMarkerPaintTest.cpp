#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "app/design/MapColors.h"
#include "app/mapview/MapPainter.h"
#include "core/geo/Camera.h"

using namespace qv::design;
namespace geo = qv::geo;

namespace {

// A marker painted as the map paints it, on a painter moved by `shift`; a
// painter that also scales (by a hair) draws the dot's shapes directly.
QImage paintedMarker(const MapMarker& shape, QPointF at, qreal ratio, QPointF shift, bool direct) {
    const QSize size(48, 48);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(40, 90, 60));
    QPainter painter(&image);
    const geo::Viewport viewport(geo::Camera{}, {double(size.width()), double(size.height())});
    MapMarker marker = shape;
    marker.at = viewport.coordinateAt({at.x() - shift.x(), at.y() - shift.y()});
    painter.translate(shift);
    if (direct) painter.scale(1 + 1e-9, 1 + 1e-9);
    MapPaintContext ctx{painter, viewport, MapColors::forScheme(false), ratio};
    paintMarkers(ctx, {marker});
    painter.end();
    return image;
}

int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

}  // namespace

// A dot drawn once and copied reads as the one drawn afresh: its disc, ring
// and whole shadow, at every place within a pixel and every pixel ratio.
TEST(MapMarkerPaint, ACopiedDotMatchesTheDotDrawnAfresh) {
    MapMarker dot;
    dot.size = {13, 13};
    dot.fill = QColor(42, 120, 214);
    dot.ringWidth = 2.5;
    dot.shadowRadius = 2;
    dot.shadowOpacity = 0.33;
    for (const qreal ratio : {1.0, 1.25, 2.0})
        for (const QPointF at : {QPointF(24, 24), QPointF(24.3, 23.6), QPointF(23.875, 24.5)})
            for (const QPointF shift : {QPointF(0, 0), QPointF(3.7, -1.2)}) {
                const QImage copied = paintedMarker(dot, at, ratio, shift, false);
                const QImage drawn = paintedMarker(dot, at, ratio, shift, true);
                // Within a quarter of a device pixel: an edge pixel's share differs a little.
                EXPECT_LE(largestDifference(copied, drawn), 48)
                    << "ratio " << ratio << " at " << at.x() << "," << at.y() << " shift " << shift.x();
                EXPECT_EQ(copied.pixel(copied.width() / 2 + int(ratio), copied.height() / 2 + int(ratio)),
                          drawn.pixel(drawn.width() / 2 + int(ratio), drawn.height() / 2 + int(ratio)));
            }
}
