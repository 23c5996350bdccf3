#include "app/charts/ChartPainter.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/charts/ChipPlacement.h"
#include "app/charts/MonotoneCubic.h"
#include "app/charts/PixelColumns.h"
#include "app/design/ChartColors.h"
#include "app/design/Fonts.h"
#include "app/design/TypeRoles.h"

namespace qv::design::charts {
namespace {

constexpr double kDotRing = 1.5;
constexpr double kChipPadX = 7;
constexpr double kChipPadY = 3;
constexpr double kChipTop = 9;  // the chip's centre below the plot's top
constexpr double kChipEdge = 0.5;
constexpr double kRuleLabelGap = 3;
constexpr double kNoteGap = 4;
constexpr double kLabelInset = 2;  // keeps the outer time labels inside the widget

QFont chipFont() { return themedFont(FontDesign::Default, type::kEyebrow, QFont::DemiBold); }
QFont noteFont() { return themedFont(FontDesign::Default, type::kEyebrow, QFont::DemiBold); }
QFont ruleLabelFont() { return themedFont(FontDesign::Default, type::kMicro, QFont::Normal); }

std::vector<QPointF> toPixels(const ChartLayout& layout, const std::vector<double>& t, const std::vector<double>& v) {
    std::vector<QPointF> points;
    points.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) points.emplace_back(layout.x.toPixel(t[i]), layout.y.toPixel(v[i]));
    return points;
}

QPen seriesPen(const SeriesStyle& style) {
    QPen pen(style.color.resolved(), style.lineWidth, Qt::SolidLine, style.cap, style.join);
    pen.setMiterLimit(10);
    if (!style.dashes.isEmpty()) {
        QVector<qreal> pattern;  // Qt counts dashes in pen widths
        for (const qreal length : style.dashes) pattern << length / std::max(style.lineWidth, 0.1);
        pen.setDashPattern(pattern);
    }
    return pen;
}

void paintSurface(const PaintContext& context) {
    if (context.spec.plotFill) context.painter.fillRect(context.layout.plot, chartPlotFill().resolved());
}

void paintGrid(const PaintContext& context) {
    const ChartLayout& layout = context.layout;
    QPainter& painter = context.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(chartGrid().resolved(), 1));
    if (context.spec.valueAxis.shown && context.spec.valueAxis.grid)
        for (const double tick : layout.valueTicks) {
            const double y = std::round(layout.y.toPixel(tick));
            painter.drawLine(QPointF(layout.plot.left(), y), QPointF(layout.plot.right(), y));
        }
    if (context.spec.timeAxis.shown && context.spec.timeAxis.grid)
        for (const double tick : layout.timeTickValues) {
            const double x = std::round(layout.x.toPixel(tick));
            painter.drawLine(QPointF(x, layout.plot.top()), QPointF(x, layout.plot.bottom()));
        }
    painter.restore();
}

void paintRangeBand(const PaintContext& context) {
    const auto& band = context.spec.band;
    if (!band) return;
    const Domain& scale = context.layout.value;
    const double lo = std::max(band->range.lo, scale.lo);
    const double hi = std::min(band->range.hi, scale.hi);
    if (!(hi > lo)) return;
    const QRectF plot = context.layout.plot;
    const double top = context.layout.y.toPixel(hi), bottom = context.layout.y.toPixel(lo);
    context.painter.fillRect(QRectF(QPointF(plot.left(), top), QPointF(plot.right(), bottom)), band->fill.resolved());
}

void paintBand(const PaintContext& context, const SeriesStyle& style, const ReducedRun& run) {
    if (!style.bandFill || run.lo.size() != run.t.size()) return;
    std::vector<QPointF> upper, lower;
    for (std::size_t i = 0; i < run.t.size(); ++i) {
        if (!std::isfinite(run.lo[i]) || !std::isfinite(run.hi[i]) || !(run.lo[i] < run.hi[i])) continue;
        const double x = context.layout.x.toPixel(run.t[i]);
        upper.emplace_back(x, context.layout.y.toPixel(run.hi[i]));
        lower.emplace_back(x, context.layout.y.toPixel(run.lo[i]));
    }
    if (upper.size() < 2) return;
    // Crowded: a fill between the two edges' column outlines; apart: the curves through the points.
    if (crowded(upper)) {
        QPainter& painter = context.painter;
        QPoint origin;
        QImage image = bandImage(bandColumns({std::move(upper), std::move(lower)}), painter.deviceTransform(),
                                 style.bandFill->resolved(), origin);
        // Drawn pixel for pixel: the device's pixel ratio is all that stays of the painter's transform.
        const qreal ratio = painter.device()->devicePixelRatio();
        image.setDevicePixelRatio(ratio);
        painter.save();
        painter.resetTransform();
        painter.drawImage(QPointF(origin) / ratio, image);
        painter.restore();
        return;
    }
    QPainterPath path = linePath(upper, style.smooth);
    path.connectPath(linePath(lower, style.smooth).toReversed());
    path.closeSubpath();
    context.painter.fillPath(path, style.bandFill->resolved());
}

void paintArea(const PaintContext& context, const SeriesStyle& style, const std::vector<QPointF>& points) {
    if (!style.areaFill || points.size() < 2) return;
    const ChartLayout& layout = context.layout;
    double base = layout.plot.bottom();
    if (style.areaBase == AreaBase::Zero)
        base = std::clamp(layout.y.toPixel(0), layout.plot.top(), layout.plot.bottom());
    QPainterPath path = linePath(points, style.smooth);
    path.lineTo(points.back().x(), base);
    path.lineTo(points.front().x(), base);
    path.closeSubpath();
    context.painter.fillPath(path, style.areaFill->resolved());
}

void paintLine(const PaintContext& context, const SeriesStyle& style, const std::vector<QPointF>& points) {
    if (!style.line || points.empty()) return;
    QPainter& painter = context.painter;
    painter.setPen(seriesPen(style));
    painter.setBrush(Qt::NoBrush);
    if (points.size() == 1) {
        painter.drawPoint(points.front());
        return;
    }
    if (crowded(points) && style.dashes.isEmpty()) {
        const std::vector<QLineF> spans = columnSpans(points);
        // Square: a span with no length still shows, and the raster engine draws square-capped
        // lines directly, six times faster than round ones; the spans overlap, so no cap shows
        // but at a peak.
        QPen pen = painter.pen();
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLines(spans.data(), static_cast<int>(spans.size()));
        return;
    }
    painter.drawPath(linePath(points, style.smooth));
}

void paintPoints(const PaintContext& context, const SeriesStyle& style, const std::vector<QPointF>& points) {
    if (style.pointDiameter <= 0) return;
    QPainter& painter = context.painter;
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.color.resolved());
    const double radius = style.pointDiameter / 2;
    for (const QPointF& point : points) painter.drawEllipse(point, radius, radius);
}

void paintSeries(const PaintContext& context, const std::vector<ReducedSeries>& reduced) {
    QPainter& painter = context.painter;
    painter.save();
    painter.setClipRect(context.layout.plot.adjusted(-1, -1, 1, 1));
    for (std::size_t s = 0; s < context.spec.series.size() && s < reduced.size(); ++s) {
        const SeriesStyle& style = context.spec.series[s].style;
        for (const ReducedRun& run : reduced[s].runs) {
            const std::vector<QPointF> points = toPixels(context.layout, run.t, run.v);
            paintBand(context, style, run);
            paintArea(context, style, points);
            paintLine(context, style, points);
            paintPoints(context, style, points);
        }
    }
    painter.restore();
}

void paintRules(const PaintContext& context) {
    QPainter& painter = context.painter;
    const QRectF plot = context.layout.plot;
    for (const RuleMark& rule : context.spec.rules) {
        if (!std::isfinite(rule.y)) continue;
        const double y = context.layout.y.toPixel(rule.y);
        QPen pen(rule.color.resolved(), rule.width, Qt::SolidLine, Qt::FlatCap);
        if (!rule.dashes.isEmpty()) {
            QVector<qreal> pattern;
            for (const qreal length : rule.dashes) pattern << length / std::max(rule.width, 0.1);
            pen.setDashPattern(pattern);
        }
        painter.setPen(pen);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (rule.label.isEmpty()) continue;
        painter.setFont(ruleLabelFont());
        painter.setPen(chartAxisLabel().resolved());
        const QFontMetricsF metrics(painter.font());
        const double width = metrics.horizontalAdvance(rule.label);
        // Above the line at its trailing end; below it when the line hugs the top.
        const double baseline = y - kRuleLabelGap - metrics.descent() < plot.top() + metrics.ascent()
                                    ? y + kRuleLabelGap + metrics.ascent()
                                    : y - kRuleLabelGap - metrics.descent();
        painter.drawText(QPointF(plot.right() - width, baseline), rule.label);
    }
}

void paintNotes(const PaintContext& context) {
    QPainter& painter = context.painter;
    const QRectF plot = context.layout.plot;
    for (const PointNote& note : context.spec.notes) {
        if (!std::isfinite(note.t) || !std::isfinite(note.v)) continue;
        const QPointF at(context.layout.x.toPixel(note.t), context.layout.y.toPixel(note.v));
        if (note.dotDiameter > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(note.color.resolved());
            painter.drawEllipse(at, note.dotDiameter / 2, note.dotDiameter / 2);
        }
        if (note.text.isEmpty()) continue;
        const QFont font = noteFont();
        painter.setFont(font);
        painter.setPen(note.ink.resolved());
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(note.text);
        // Above and before the point; after it where the plot's leading edge is too near, below where the top is.
        double x = at.x() - kNoteGap - width;
        if (x < plot.left()) x = std::min(at.x() + kNoteGap, plot.right() - width);
        double baseline = at.y() - kNoteGap;
        if (baseline - metrics.ascent() < plot.top()) baseline = at.y() + kNoteGap + metrics.ascent();
        painter.drawText(QPointF(x, baseline), note.text);
    }
}

void paintAxisLabels(const PaintContext& context) {
    const ChartLayout& layout = context.layout;
    QPainter& painter = context.painter;
    painter.setFont(context.labelFont);
    painter.setPen(chartAxisLabel().resolved());
    const QFontMetricsF metrics(context.labelFont);
    if (context.spec.valueAxis.shown) {
        for (int i = 0; i < layout.valueTickLabels.size(); ++i) {
            const double y = layout.y.toPixel(layout.valueTicks[static_cast<std::size_t>(i)]);
            const QString& label = layout.valueTickLabels[i];
            const double width = metrics.horizontalAdvance(label);
            painter.drawText(QPointF(layout.plot.left() - 6 - width, y + (metrics.ascent() - metrics.descent()) / 2),
                             label);
        }
    }
    if (context.spec.timeAxis.shown) {
        const double baseline = layout.plot.bottom() + 4 + metrics.ascent();
        const double left = painter.window().left() + kLabelInset;
        const double right = painter.window().right() - kLabelInset;
        for (int i = 0; i < layout.timeTickLabels.size(); ++i) {
            const QString& label = layout.timeTickLabels[i];
            const double width = metrics.horizontalAdvance(label);
            const double centre = layout.x.toPixel(layout.timeTickValues[static_cast<std::size_t>(i)]);
            const double x = std::clamp(centre - width / 2, left, std::max(left, right - width));
            painter.drawText(QPointF(x, baseline), label);
        }
    }
}

void paintBaseline(const PaintContext& context) {
    if (!context.spec.baseline) return;
    const QRectF plot = context.layout.plot;
    context.painter.fillRect(QRectF(plot.left(), plot.bottom() - 1, plot.width(), 1), chartHairline().resolved());
}

void paintChip(const PaintContext& context, const QString& text, double x) {
    paintChipAt(context.painter, context.layout.plot, text, x);
}

}  // namespace

QPainterPath linePath(const std::vector<QPointF>& points, bool smooth) {
    if (smooth && !crowded(points)) return monotonePath(points);
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    return path;
}

void paintChipAt(QPainter& painter, const QRectF& plot, const QString& text, double x) {
    const QSizeF size = chipSize(text);
    const QPointF centre = chipCentre(x, plot, size.width(), kChipTop);
    const QRectF box(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    const double radius = box.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(chartChipFill().resolved());
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(QPen(chartChipEdge().resolved(), kChipEdge));
    painter.setBrush(Qt::NoBrush);
    const double inset = kChipEdge / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.setFont(chipFont());
    painter.setPen(chartChipInk().resolved());
    painter.drawText(box, Qt::AlignCenter, text);
}

QSizeF chipSize(const QString& text) {
    const QFontMetricsF metrics(chipFont());
    return {std::ceil(metrics.horizontalAdvance(text)) + 2 * kChipPadX, std::ceil(metrics.height()) + 2 * kChipPadY};
}

void paintPlot(const PaintContext& context, const std::vector<ReducedSeries>& reduced) {
    context.painter.setRenderHint(QPainter::Antialiasing, true);
    paintSurface(context);
    paintGrid(context);
    paintRangeBand(context);
    paintSeries(context, reduced);
    paintBaseline(context);
    paintRules(context);
    paintNotes(context);
    paintAxisLabels(context);
}

void paintEmptyState(QPainter& painter, const QRectF& bounds, const QString& text) {
    if (text.isEmpty()) return;
    QFont font = themedFont(FontDesign::Default, type::kSectionLabel, QFont::Normal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    painter.setFont(font);
    painter.setPen(chartFaintLabel().resolved());
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void paintCursor(const PaintContext& context, const CursorMarks& marks) {
    QPainter& painter = context.painter;
    const QRectF plot = context.layout.plot;
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen rule(chartRule().resolved(), 1, Qt::SolidLine, Qt::FlatCap);
    if (!context.spec.scrub.ruleDashes.isEmpty()) rule.setDashPattern(context.spec.scrub.ruleDashes);
    painter.setPen(rule);
    painter.drawLine(QPointF(marks.x, plot.top()), QPointF(marks.x, plot.bottom()));
    for (const CursorMarks::Dot& dot : marks.dots) {
        const double radius = context.spec.scrub.dotDiameter / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot.tone.resolved());
        painter.drawEllipse(dot.at, radius, radius);
        painter.setPen(QPen(chartDotRing().resolved(), kDotRing));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(dot.at, radius - kDotRing / 2, radius - kDotRing / 2);
    }
    if (!marks.chip.isEmpty()) paintChip(context, marks.chip, marks.x);
}

}  // namespace qv::design::charts
