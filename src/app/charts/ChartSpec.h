#pragma once
// What a chart shows, as the page describes it: its series and their marks,
// reference rules, scales, axes, the empty state and the scrub. The chart
// view paints it; a page builds one from its data and hands it over whole.

#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

#include "app/charts/ChartScale.h"
#include "app/charts/SeriesData.h"
#include "app/design/Colors.h"

namespace qv::design::charts {

// Where an area mark starts: the plot's floor, or the value 0.
enum class AreaBase { PlotBottom, Zero };

struct SeriesStyle {
    Color color;
    bool line = true;
    double lineWidth = 2;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    QVector<qreal> dashes;          // in pixels, on and off; empty: solid
    std::optional<Color> areaFill;  // an area under the line
    AreaBase areaBase = AreaBase::PlotBottom;
    std::optional<Color> bandFill;  // the min/max band, where the points carry one
    double pointDiameter = 0;       // above 0: a dot on every point
    bool smooth = true;             // the monotone cubic; false: straight pieces
    bool scrubbed = true;           // the cursor marks this series' nearest point
};

struct ChartSeries {
    QString name;
    SharedSeries data;
    SeriesStyle style;
};

// A horizontal reference line across the plot, with an optional label over
// its trailing end ("new 75").
struct RuleMark {
    double y = 0;
    Color color;
    double width = 1;
    QVector<qreal> dashes{4, 3};
    QString label;
};

// A point named in place (a history's newest value): a dot and a short text
// above it and to its leading side, kept inside the plot.
struct PointNote {
    double t = 0;  // seconds since 1970
    double v = 0;
    QString text;
    Color color;  // the dot's
    Color ink;    // the text's
    double dotDiameter = 5;
};

// A shaded horizontal range behind the series (a healthy range); cut to the
// scale and left out when nothing of it remains.
struct RangeBand {
    Domain range;
    Color fill;
};

enum class YScale {
    Fitted,  // the data's extent widened to whole ticks
    Padded,  // the sparkline's: a fifteenth of the span either side
    Fixed,   // the given domain
};

struct AxisSpec {
    bool shown = false;
    int desiredTicks = 5;
    bool grid = true;
    // Exactly this many labels, evenly spread (the charge curve's 3 or 5).
    std::optional<int> evenCount;
};

// The cursor's marks. The rule sits on the nearest point of the first
// scrubbed series (or on the cursor's own date when `snap` is off); a dot
// marks each scrubbed series' nearest point; the chip reads them out.
struct ScrubSpec {
    bool enabled = true;
    bool snap = true;
    bool dots = true;
    double dotDiameter = 6;
    QVector<qreal> ruleDashes;  // empty: a solid rule
    // The chip's text for the first scrubbed series' point (its value and
    // its time in seconds); the default reads the value with `format` and
    // the time as date and clock.
    std::function<QString(double value)> format;
    std::function<QString(double value, double time)> chipText;
    // When given, the owner chooses the time the rule sits on for the
    // cursor's time (say, the nearest point of any series rather than of the
    // first); dots then mark the scrubbed series' points at exactly that time.
    std::function<std::optional<double>(double time)> snapTime;
    bool chip = true;
    // Linked: the shared cursor shows on this chart whoever moved it; not
    // linked: only while the pointer is over this chart.
    bool linked = true;
};

struct ChartSpec {
    std::vector<ChartSeries> series;
    std::vector<RuleMark> rules;
    std::vector<PointNote> notes;
    std::optional<RangeBand> band;

    std::optional<Domain> timeDomain;  // absent: the data's own span
    YScale yScale = YScale::Fitted;
    std::optional<Domain> yDomain;  // for YScale::Fixed
    bool yIncludesZero = false;

    AxisSpec timeAxis;
    AxisSpec valueAxis;
    std::function<QString(double)> valueLabel;  // default: the number with the step's digits

    bool plotFill = false;  // the plot's own surface behind the marks
    bool baseline = false;  // a hairline along the plot's floor
    QString emptyText;      // shown when no series has enough points
    std::size_t minimumPoints = 2;

    ScrubSpec scrub;
};

}  // namespace qv::design::charts
