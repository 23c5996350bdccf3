#pragma once
// What a paint draws resampled (a photograph scaled to its place, a blurred
// shadow stretched over it) costs a filtered read of every pixel it covers,
// at every paint. Drawn once into a picture on the painter's own pixel grid
// and then copied over, it gives the very same pixels: Qt blends a source
// pixel over nothing, and that over the ground, exactly as it blends the
// source over the ground at once.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <optional>

namespace qv::design {

// Whether `painter` draws (does not record) on a pixel grid it moves by whole
// pixels only: what it draws lands on the same pixels as on any other such
// painter, moved.
bool drawsOnWholePixels(const QPainter& painter);

// The whole pixels, in `painter`'s coordinates, that a picture of what is
// drawn within `bounds` must hold; nothing when `painter` cannot take such a
// picture over (it does not draw on whole pixels).
std::optional<QRect> gridBox(const QPainter& painter, const QRectF& bounds);

// The picture of `box`: what `paint` draws in the painter's coordinates,
// with `hints`, over nothing. Drawn at `box`'s top left, it is what `paint`
// would have drawn there.
QImage gridPicture(const QRect& box, QPainter::RenderHints hints, const std::function<void(QPainter&)>& paint);

}  // namespace qv::design
