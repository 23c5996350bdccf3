#include "app/mapview/RouteColoring.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/RouteColors.h"
#include "app/design/TypeRoles.h"

namespace qv::design {

namespace {
constexpr qreal kPadX = 8;
constexpr qreal kPadY = 6;
constexpr qreal kSpacing = 6;
constexpr qreal kSwatchHeight = 4;
constexpr qreal kSwatchGap = 2;
constexpr qreal kRadius = 8;
constexpr qreal kCardOpacity = 0.94;

QFont titleFont() { return systemFont(type::kEyebrow, QFont::DemiBold); }
QFont labelFont() { return systemFont(type::kMicro, QFont::Medium); }
}  // namespace

std::vector<MapPolyline> consumptionPolylines(const std::vector<ConsumptionRun>& runs, geo::RouteMetric metric,
                                              qreal opacity, qreal widthScale, const QString& prefix) {
    return consumptionPolylines(runs, RouteInk::current(metric), opacity, widthScale, prefix);
}

std::vector<MapPolyline> consumptionPolylines(const std::vector<ConsumptionRun>& runs, const RouteInk& ink,
                                              qreal opacity, qreal widthScale, const QString& prefix) {
    std::vector<MapPolyline> lines;
    lines.reserve(runs.size());
    for (const auto& run : runs) {
        MapPolyline line;
        line.id = prefix + QString::number(run.id);
        line.points = run.coordinates;
        line.colors.clear();
        line.colors.reserve(run.coordinates.size());
        for (const auto& stroke : run.strokes) {
            const QColor color = ink.band(stroke.band);
            for (std::size_t k = 0; k + 1 < stroke.coordinates.size(); ++k) line.colors.push_back(color);
        }
        line.widths = {kRouteLineWidth * widthScale};
        line.casing = ink.casing;
        line.casingWidth = kRouteCasingWidth * widthScale;
        line.opacity = opacity;
        lines.push_back(std::move(line));
    }
    return lines;
}

RouteLegend::RouteLegend(geo::RouteMetric metric, bool km, bool fahrenheit, QWidget* parent)
    : QWidget(parent), metric_(metric), km_(km), fahrenheit_(fahrenheit) {
    setObjectName(QStringLiteral("qv.routeLegend"));
    setAccessibleName(QString::fromStdString(geo::legendSpokenText(metric, km, fahrenheit)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RouteLegend::setMetric(geo::RouteMetric metric, bool km, bool fahrenheit) {
    metric_ = metric;
    km_ = km;
    fahrenheit_ = fahrenheit;
    setAccessibleName(QString::fromStdString(geo::legendSpokenText(metric, km, fahrenheit)));
    updateGeometry();
    update();
}

QString RouteLegend::titleText() const {
    return QString::fromStdString(geo::metricUnitTitle(metric_, km_, fahrenheit_));
}

QStringList RouteLegend::labels() const {
    QStringList out;
    for (const auto& label : geo::bandLabels(metric_, km_, fahrenheit_)) out << QString::fromStdString(label);
    return out;
}

QSize RouteLegend::sizeHint() const {
    const QFontMetricsF title(titleFont());
    const QFontMetricsF label(labelFont());
    qreal width = 2 * kPadX + title.horizontalAdvance(titleText());
    for (const auto& text : labels()) width += kSpacing + label.horizontalAdvance(text);
    const qreal height = 2 * kPadY + std::max(title.height(), kSwatchHeight + kSwatchGap + label.height());
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void RouteLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor card = pureWhite();
    card.setAlphaF(kCardOpacity);
    p.setPen(Qt::NoPen);
    p.setBrush(card);
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);

    const QColor ink = mapChipInk();
    p.setPen(ink);
    p.setFont(titleFont());
    const QFontMetricsF title(titleFont());
    qreal x = kPadX;
    p.drawText(QRectF(x, 0, title.horizontalAdvance(titleText()) + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               titleText());
    x += title.horizontalAdvance(titleText());

    p.setFont(labelFont());
    const QFontMetricsF label(labelFont());
    const qreal blockHeight = kSwatchHeight + kSwatchGap + label.height();
    const qreal top = (height() - blockHeight) / 2;
    const auto texts = labels();
    for (int band = 0; band < texts.size(); ++band) {
        x += kSpacing;
        const qreal w = label.horizontalAdvance(texts[band]);
        p.setPen(Qt::NoPen);
        p.setBrush(bandColor(metric_, band));
        p.drawRoundedRect(QRectF(x, top, w, kSwatchHeight), kSwatchHeight / 2, kSwatchHeight / 2);
        p.setPen(ink);
        p.drawText(QRectF(x, top + kSwatchHeight + kSwatchGap, w + 1, label.height()), Qt::AlignCenter, texts[band]);
        x += w;
    }
}

}  // namespace qv::design
