#include "app/charts/Sparkline.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/charts/ChartPainter.h"
#include "app/charts/NearestPoint.h"
#include "app/charts/SeriesData.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "core/text/Format.h"

namespace qv::design::charts {
namespace {

constexpr qreal kLineWidth = 1.75;
constexpr double kBandOpacity = 0.12;
constexpr double kAreaOpacity = 0.1;
constexpr int kMinimumWidth = 120;
constexpr qreal kDotDiameter = 6;
constexpr double kRuleOpacity = 0.35;

}  // namespace

std::optional<std::pair<double, double>> sparklineScale(const std::vector<SparkSample>& samples) {
    std::optional<double> lo, hi;
    int count = 0;
    for (const auto& sample : samples) {
        if (!sample.v) continue;
        ++count;
        lo = lo ? std::min(*lo, *sample.v) : *sample.v;
        hi = hi ? std::max(*hi, *sample.v) : *sample.v;
    }
    if (count < 2) return std::nullopt;
    if (*lo == *hi) return std::pair(*lo - 1, *hi + 1);
    const double pad = 2 * (*hi - *lo) / 30;
    return std::pair(*lo - pad, *hi + pad);
}

std::optional<std::pair<double, double>> sparklineBand(std::pair<double, double> scale,
                                                       std::pair<double, double> band) {
    const double low = std::max(band.first, scale.first);
    const double high = std::min(band.second, scale.second);
    if (!(high > low)) return std::nullopt;
    return std::pair(low, high);
}

std::optional<std::size_t> sparklineNearest(const std::vector<SparkSample>& samples, double t) {
    // The chart kit's nearest point, over the samples as they stand (absent values as gaps).
    SeriesData data;
    for (const auto& sample : samples) {
        data.t.push_back(sample.t);
        data.v.push_back(sample.v ? *sample.v : NAN);
    }
    return nearestIndexByWalk(data, t);
}

Sparkline::Sparkline(std::vector<SparkSample> samples, std::optional<std::pair<double, double>> band, Color tone,
                     int height, QWidget* parent)
    : QWidget(parent), samples_(std::move(samples)), band_(band), tone_(tone) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    repaintOnAppearanceChange(this);
}

QSize Sparkline::sizeHint() const { return {kMinimumWidth, height()}; }

std::optional<Sparkline::Frame> Sparkline::frame() const {
    const auto scale = sparklineScale(samples_);
    if (!scale) return std::nullopt;
    Frame frame;
    frame.scale = *scale;
    std::optional<double> first, last;
    for (const auto& sample : samples_)
        if (sample.v) {
            if (!first) first = sample.t;
            last = sample.t;
        }
    frame.first = *first;
    frame.span = *last > *first ? *last - *first : 1;
    return frame;
}

QPointF Sparkline::at(const Frame& frame, double t, double v) const {
    return {(t - frame.first) / frame.span * width(),
            height() - (v - frame.scale.first) / (frame.scale.second - frame.scale.first) * height()};
}

QString Sparkline::scrubText() const {
    if (!scrubbed_ || *scrubbed_ >= samples_.size() || !samples_[*scrubbed_].v) return {};
    const double value = *samples_[*scrubbed_].v;
    return format_ ? format_(value) : QString::fromStdString(formatNumber(value, 2));
}

void Sparkline::mouseMoveEvent(QMouseEvent* event) {
    const auto shape = frame();
    if (!shape) return;
    const double t = shape->first + event->position().x() / std::max(1, width()) * shape->span;
    const auto nearest = sparklineNearest(samples_, t);
    if (nearest == scrubbed_) return;
    scrubbed_ = nearest;
    update();
}

void Sparkline::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!scrubbed_) return;
    scrubbed_.reset();
    update();
}

void Sparkline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto shape = frame();
    if (!shape) {
        painter.setFont(themedFont(FontDesign::Default, type::kCallout, QFont::Normal));
        painter.setPen(QColor(mutedInk()));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("no trend yet"));
        return;
    }
    std::vector<QPointF> points;
    for (const auto& sample : samples_)
        if (sample.v) points.push_back(at(*shape, sample.t, *sample.v));
    if (band_)
        if (const auto cut = sparklineBand(shape->scale, *band_)) {
            QColor fill = paletteGreen();
            fill.setAlphaF(kBandOpacity);
            painter.fillRect(QRectF(QPointF(0, at(*shape, shape->first, cut->second).y()),
                                    QPointF(width(), at(*shape, shape->first, cut->first).y())),
                             fill);
        }
    const QPainterPath line = linePath(points, true);
    QPainterPath area = line;
    area.lineTo(points.back().x(), height());
    area.lineTo(points.front().x(), height());
    area.closeSubpath();
    QColor areaFill = tone_;
    areaFill.setAlphaF(kAreaOpacity);
    painter.fillPath(area, areaFill);
    painter.setPen(QPen(QColor(tone_), kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);

    const QString chip = scrubText();
    if (chip.isEmpty()) return;
    const auto& sample = samples_[*scrubbed_];
    const QPointF mark = at(*shape, sample.t, *sample.v);
    QColor rule = mutedInk();
    rule.setAlphaF(kRuleOpacity);
    painter.setPen(QPen(rule, 1));
    painter.drawLine(QPointF(mark.x(), 0), QPointF(mark.x(), height()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(tone_));
    painter.drawEllipse(mark, kDotDiameter / 2, kDotDiameter / 2);
    paintChipAt(painter, QRectF(rect()), chip, mark.x());
}

}  // namespace qv::design::charts
