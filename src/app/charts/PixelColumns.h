#pragma once
// Series in pixels, drawn per pixel column where their points crowd: a
// column can show only its extremes, so a line becomes one short vertical
// stroke per column and a band one outline point per column on each edge.
// Drawing thousands of points that share a few columns would cost the
// rasteriser far more and show nothing more.

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QTransform>
#include <vector>

namespace qv::design::charts {

// Whether the points lie closer than two pixels apart on average: then a
// curve between them could not be seen and each column is drawn as one.
bool crowded(const std::vector<QPointF>& points);

// A crowded line as one vertical span per pixel column (x at the column's
// centre) from its lowest to its highest point, reaching over to the
// nearer end of the previous column's span where the two do not meet, so
// the spans join column to column. Drawn with a pen as wide as the line's,
// they show every extreme the eye can see there.
std::vector<QLineF> columnSpans(const std::vector<QPointF>& points);

// A band's two edges, point by point at the same x (y grows downwards).
struct BandEdges {
    std::vector<QPointF> upper;
    std::vector<QPointF> lower;
};

// A crowded band as one point per pixel column on each edge: the column's
// highest upper and lowest lower point, at the column's centre; the first
// and last column keep the x of their outermost point, so the band spans
// what it spanned (a band within one column keeps both ends). The two edges
// then never cross.
BandEdges bandColumns(BandEdges edges);

// The fill between two edges of one point per column, rasterised column by
// column into device pixels: a column's top and bottom are the edges at its
// centre, and the pixels at either end are covered by the part of them the
// band covers. `toDevice` maps the edges' pixels to the device's (a scale
// and a shift); the image is premultiplied `fill`, placed at `origin`.
// Qt's antialiased filler costs tens of times more on a long jagged band
// (and hands each batch of its spans to threads); a band is one span of
// pixels per column, which this writes directly.
QImage bandImage(const BandEdges& columnEdges, const QTransform& toDevice, const QColor& fill, QPoint& origin);

}  // namespace qv::design::charts
