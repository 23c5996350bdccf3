#pragma once
// A kit widget's fixed drawing (a track, a centre text) kept as a picture
// aligned with the device's pixels, so that a frame of its motion copies it
// pixel for pixel instead of drawing it again. A painter that turns or
// scales gets no place, and its widget draws everything afresh.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <functional>
#include <optional>

class QPainter;

namespace qv::design {

// Where a picture of `area` lies on the painter's device.
struct StillPlace {
    QSize pixels;   // the picture's size in device pixels
    QPointF phase;  // the area's corner within its device pixel
    qreal ratio = 0;
    QPointF at;  // where the picture is copied, in the painter's coordinates
    bool operator==(const StillPlace& other) const {
        return pixels == other.pixels && phase == other.phase && ratio == other.ratio;
    }
};

std::optional<StillPlace> stillPlace(QPainter& painter, const QRectF& area);

// `paint` draws in the area's own coordinates, antialiased.
QImage drawStill(const StillPlace& place, const QRectF& area, const std::function<void(QPainter&)>& paint);

// The bounds of a stroke of `width` along the arc of `circle` from one
// screen-clockwise angle to another (degrees, 0 the right, −90 the top).
QRectF arcStrokeBounds(const QRectF& circle, double fromDegrees, double toDegrees, double width);

}  // namespace qv::design
