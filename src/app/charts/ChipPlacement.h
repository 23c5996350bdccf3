#pragma once
// Where a floating chip sits over a plot: centred on the x it follows, kept
// inside the plot horizontally. A chip wider than the plot keeps its right
// edge on the plot's right edge and overhangs on the left.

#include <QPointF>
#include <QRectF>

namespace qv::design::charts {

// The chip's centre; `topOffset` below the plot's top edge.
QPointF chipCentre(double x, const QRectF& plot, double chipWidth, double topOffset);

// The chip's last measured width. A new measurement within half a point of
// it changes nothing, so that a chip does not shiver as its digits change.
class MeasuredWidth {
public:
    double value() const { return value_; }
    // True when the stored width changed.
    bool update(double measured);

private:
    double value_ = 0;
};

}  // namespace qv::design::charts
