#pragma once
// Turns the pointer over a chart into a date cursor: a move (hover or drag)
// writes the date under the pointer, measured from the plot's left edge
// through the chart's time mapping; leaving the chart or ending a drag clears
// it. An optional dragging flag rises on every move, even where no date is
// found, and falls before the cursor clears.

#include <QRectF>
#include <optional>

#include "app/charts/ChartScale.h"

namespace qv::design::charts {

class ChartCursor;

// The date under a pointer at widget x; absent without a plot.
std::optional<double> dateAtPointer(double x, const std::optional<QRectF>& plot, const LinearMap& time);

class CrosshairCatcher {
public:
    CrosshairCatcher(ChartCursor& cursor, bool* dragging = nullptr) : cursor_(cursor), dragging_(dragging) {}

    // `plot` absent: the chart has no plot area and the pointer changes nothing.
    void move(double x, const std::optional<QRectF>& plot, const LinearMap& time);
    void end();

private:
    ChartCursor& cursor_;
    bool* dragging_;
};

}  // namespace qv::design::charts
