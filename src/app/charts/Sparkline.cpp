#include "app/charts/Sparkline.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::design::charts {
namespace {

constexpr qreal kLineWidth = 1.75;
constexpr double kBandOpacity = 0.12;
constexpr double kAreaOpacity = 0.1;
constexpr int kMinimumWidth = 120;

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

Sparkline::Sparkline(std::vector<SparkSample> samples, std::optional<std::pair<double, double>> band, Color tone,
                     int height, QWidget* parent)
    : QWidget(parent), samples_(std::move(samples)), band_(band), tone_(tone) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
}

QSize Sparkline::sizeHint() const { return {kMinimumWidth, height()}; }

void Sparkline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto scale = sparklineScale(samples_);
    if (!scale) {
        painter.setFont(themedFont(FontDesign::Default, type::kCallout, QFont::Normal));
        painter.setPen(QColor(mutedInk()));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("no trend yet"));
        return;
    }
    std::vector<QPointF> points;
    double first = 0, last = 0;
    for (const auto& sample : samples_)
        if (sample.v) {
            if (points.empty()) first = sample.t;
            last = sample.t;
            points.emplace_back(sample.t, *sample.v);
        }
    const double span = last > first ? last - first : 1;
    const auto x = [&](double t) { return (t - first) / span * width(); };
    const auto y = [&](double v) { return height() - (v - scale->first) / (scale->second - scale->first) * height(); };
    if (band_)
        if (const auto cut = sparklineBand(*scale, *band_)) {
            QColor fill = paletteGreen();
            fill.setAlphaF(kBandOpacity);
            painter.fillRect(QRectF(QPointF(0, y(cut->second)), QPointF(width(), y(cut->first))), fill);
        }
    QPainterPath line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at(x(points[i].x()), y(points[i].y()));
        if (i == 0)
            line.moveTo(at);
        else
            line.lineTo(at);
    }
    QPainterPath area = line;
    area.lineTo(x(last), height());
    area.lineTo(0, height());
    area.closeSubpath();
    QColor areaFill = tone_;
    areaFill.setAlphaF(kAreaOpacity);
    painter.fillPath(area, areaFill);
    painter.setPen(QPen(QColor(tone_), kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
}

}  // namespace qv::design::charts
