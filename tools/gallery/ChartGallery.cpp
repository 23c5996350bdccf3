// The chart kit in every form the pages use: sparklines and the trend strip,
// the health trend with its "when new" rule, the charge curve with battery
// rescaled onto the power axis, the field chart with its band, the combined
// chart of twelve series, and the hard cases: gaps, one point, equal values,
// negative values and 100 000 points.

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <random>

#include "Gallery.h"
#include "app/charts/ChartCursor.h"
#include "app/charts/ChartView.h"
#include "app/design/ChartColors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SeriesColors.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Tones.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::gallery {
namespace {

using namespace qv::design;
using namespace qv::design::charts;

constexpr double kStart = 1714550400;  // 2024-05-01 08:00 UTC
constexpr int kCardPadding = 10;

// A card with a caption above its chart, as the pages will place them.
class ChartCard : public QWidget {
public:
    ChartCard(const QString& caption, ChartView* chart, int chartHeight) : caption_(caption) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kCardPadding, kCardPadding + 16, kCardPadding, kCardPadding);
        chart->setFixedHeight(chartHeight);
        layout->addWidget(chart);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(hairline().resolved(), 1));
        painter.setBrush(cardFill().resolved());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.setFont(themedFont(FontDesign::Default, type::kSectionLabel, QFont::DemiBold));
        painter.setPen(mutedInk().resolved());
        painter.drawText(QRectF(kCardPadding, 6, width() - 2 * kCardPadding, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         caption_.toUpper());
    }

private:
    QString caption_;
};

SharedSeries series(std::vector<double> values, double stepSeconds = 3600, double start = kStart) {
    auto data = std::make_shared<SeriesData>();
    for (std::size_t i = 0; i < values.size(); ++i) {
        data->t.push_back(start + stepSeconds * static_cast<double>(i));
        data->v.push_back(values[i]);
    }
    return data;
}

std::vector<double> wave(int count, double level, double swing, double period, double drift = 0) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(level + swing * std::sin(i / period) + drift * i);
    return values;
}

ChartView* chart(ChartSpec spec, std::optional<double> cursor = std::nullopt) {
    auto* view = new ChartView;
    view->setSpec(std::move(spec));
    if (cursor) view->cursor().setDate(*cursor);
    return view;
}

QString withUnit(double value, const char* unit) {
    return QString::fromStdString(formatNumber(value, std::nullopt)) + QString::fromUtf8(unit);
}

// The dashboard's trend strip and the diagnosis sparkline: no axes, a
// padded scale, area under the line, the scrub.
ChartSpec sparkline(SharedSeries data, const char* unit, std::optional<Domain> healthy = std::nullopt) {
    ChartSpec spec;
    SeriesStyle style;
    style.color = accent();
    style.lineWidth = 1.75;
    style.areaFill = chartTrendFill();
    spec.series.push_back({QStringLiteral("trend"), std::move(data), style});
    spec.yScale = YScale::Padded;
    spec.emptyText = QStringLiteral("no trend yet");
    spec.scrub.format = [unit](double value) { return withUnit(value, unit); };
    if (healthy) spec.band = RangeBand{*healthy, chartHealthyBand()};
    return spec;
}

QWidget* grid(std::initializer_list<QWidget*> cards, int columns) {
    auto* sheet = new QWidget;
    auto* layout = new QGridLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    int i = 0;
    for (QWidget* card : cards) {
        layout->addWidget(card, i / columns, i % columns);
        ++i;
    }
    return sheet;
}

QWidget* sparklines() {
    const auto temps = series(wave(48, 31, 4, 5));
    const auto tyres = series({2.9, 3.0, 3.2, 3.1, 3.0, 2.95, 3.05, 3.1});
    return grid(
        {new ChartCard(QStringLiteral("Battery level"),
                       chart(sparkline(series(wave(60, 70, 12, 9, -0.3)), " %"), kStart + 20 * 3600), 34),
         new ChartCard(QStringLiteral("Pack temperature, healthy 25–35"),
                       chart(sparkline(temps, " °C", Domain{25, 35})), 44),
         new ChartCard(QStringLiteral("Tyre pressure, band cut to the scale"),
                       chart(sparkline(tyres, " bar", Domain{2.8, 3.25}), kStart + 7 * 3600), 44),
         new ChartCard(QStringLiteral("One valued point"), chart(sparkline(series({NAN, 3, NAN}), " bar")), 34)},
        2);
}

QWidget* healthTrend() {
    ChartSpec spec;
    SeriesStyle style;
    style.color = accent();
    style.pointDiameter = 4.8;
    spec.series.push_back(
        {QStringLiteral("kWh"), series({71.2, 70.8, 70.9, 70.1, 69.7, 69.8, 69.2}, 30 * 86400.0), style});
    spec.rules.push_back({.y = 75,
                          .color = chartSeriesFill(chartRule(), 0.55),
                          .width = 1,
                          .dashes = {4, 3},
                          .label = QStringLiteral("new 75")});
    spec.valueAxis = {.shown = true, .desiredTicks = 3, .grid = true, .evenCount = std::nullopt};
    spec.timeAxis = {.shown = true, .desiredTicks = 3, .grid = false, .evenCount = std::nullopt};
    spec.scrub.format = [](double value) { return withUnit(value, " kWh"); };
    return new ChartCard(QStringLiteral("Measured capacity, kWh"), chart(spec, kStart + 95 * 86400.0), 90);
}

QWidget* chargeCurve() {
    // Power falls off as the battery fills; the battery line is rescaled from
    // its own 30…100 % onto the power axis.
    std::vector<double> power, soc;
    for (int i = 0; i < 40; ++i) {
        power.push_back(i < 18 ? 10.8 + 0.1 * std::sin(i) : 10.8 * std::exp(-(i - 18) / 9.0));
        soc.push_back(47 + 52 * (1 - std::exp(-i / 14.0)));
    }
    const double top = 11 * 1.08;
    std::vector<double> rescaled;
    for (const double level : soc) rescaled.push_back(rescale(level, {30, 100}, {0, top}));
    ChartSpec spec;
    SeriesStyle powerStyle;
    powerStyle.color = accent();
    powerStyle.areaFill = chartSeriesFill(accent(), 0.10);
    powerStyle.areaBase = AreaBase::Zero;
    spec.series.push_back({QStringLiteral("power"), series(power, 180), powerStyle});
    SeriesStyle batteryStyle;
    batteryStyle.color = paletteGreen();
    batteryStyle.lineWidth = 1.8;
    batteryStyle.cap = Qt::FlatCap;
    batteryStyle.dashes = {4, 3};
    spec.series.push_back({QStringLiteral("battery"), series(rescaled, 180), batteryStyle});
    spec.yScale = YScale::Fixed;
    spec.yDomain = Domain{0, top};
    spec.timeAxis = {.shown = true, .desiredTicks = 5, .grid = false, .evenCount = 5};
    spec.baseline = true;
    spec.scrub.chipText = [](double value, double time) {
        return QString::fromStdString(formatDateTime(time * 1000)) + QStringLiteral(" · ") + withUnit(value, " kW");
    };
    return new ChartCard(QStringLiteral("Charge power · peak 10.9 kW · avg 8.1 kW"), chart(spec, kStart + 21 * 180),
                         150);
}

ChartSpec fieldChart(SharedSeries data, const QString& field) {
    ChartSpec spec;
    SeriesStyle style;
    style.color = seriesColor(field);
    style.bandFill = chartSeriesFill(style.color, 0.16);
    spec.series.push_back({field, std::move(data), style});
    spec.plotFill = true;
    spec.timeAxis = {.shown = true, .desiredTicks = 6, .grid = true, .evenCount = std::nullopt};
    spec.valueAxis = {.shown = true, .desiredTicks = 5, .grid = true, .evenCount = std::nullopt};
    spec.scrub.ruleDashes = {3, 3};
    spec.scrub.dotDiameter = 8;
    spec.emptyText = QStringLiteral("No history in this range yet.");
    return spec;
}

SharedSeries withBand(std::vector<double> values, double spread) {
    auto data = std::const_pointer_cast<SeriesData>(series(values, 1800));
    for (std::size_t i = 0; i < values.size(); ++i) {
        data->lo.push_back(values[i] - spread * (1 + std::sin(static_cast<double>(i))));
        data->hi.push_back(values[i] + spread * (1 + std::cos(static_cast<double>(i))));
    }
    return data;
}

QWidget* fieldCharts() {
    ChartSpec outside = fieldChart(withBand(wave(48, 12, 6, 6), 1.2), QStringLiteral("OutsideTemp"));
    return grid(
        {new ChartCard(QStringLiteral("Outside temp (°C) · min/max band"), chart(outside, kStart + 30 * 1800), 200),
         new ChartCard(QStringLiteral("Pack current (A) · negative values"),
                       chart(fieldChart(series(wave(48, -20, 60, 4), 1800), QStringLiteral("PackCurrent"))), 200)},
        2);
}

QWidget* combined() {
    ChartSpec spec;
    for (int s = 0; s < 12; ++s) {
        SeriesStyle style;
        style.color = seriesPalette()[static_cast<std::size_t>(s)];
        style.cap = Qt::FlatCap;
        style.join = Qt::MiterJoin;
        std::vector<double> values = wave(72, 0.5, 0.4, 4 + s, 0);
        spec.series.push_back({QString::number(s), series(values, 1200), style});
    }
    spec.yScale = YScale::Fixed;
    spec.yDomain = Domain{-0.04, 1.04};
    spec.timeAxis = {.shown = true, .desiredTicks = 4, .grid = true, .evenCount = std::nullopt};
    spec.scrub.snap = false;
    spec.scrub.dots = false;
    spec.scrub.ruleDashes = {3, 3};
    return new ChartCard(QStringLiteral("All 12 signals together"), chart(spec, kStart + 40 * 1200 + 300), 380);
}

QWidget* hardCases() {
    std::vector<double> gappy = wave(40, 60, 20, 5);
    for (int i = 14; i < 20; ++i) gappy[static_cast<std::size_t>(i)] = NAN;
    gappy[30] = INFINITY;
    std::mt19937 random(5);
    std::normal_distribution<double> step(0, 1);
    std::vector<double> many;
    double level = 50;
    for (int i = 0; i < 100'000; ++i) many.push_back(level += step(random));
    return grid(
        {new ChartCard(QStringLiteral("Gaps: NaN and infinity"),
                       chart(fieldChart(series(gappy), QStringLiteral("BatteryLevel"))), 140),
         new ChartCard(QStringLiteral("One point"), chart(fieldChart(series({42}), QStringLiteral("Odometer"))), 140),
         new ChartCard(
             QStringLiteral("All equal values"),
             chart(fieldChart(series(std::vector<double>(30, 80)), QStringLiteral("Soc")), kStart + 12 * 3600), 140),
         new ChartCard(QStringLiteral("100 000 points"),
                       chart(fieldChart(series(many, 60), QStringLiteral("PackVoltage")), kStart + 61'000 * 60.0),
                       140)},
        2);
}

GALLERY_PAGE("charts-sparklines", sparklines, QSize(640, 0));
GALLERY_PAGE("charts-health-trend", healthTrend, QSize(360, 0));
GALLERY_PAGE("charts-charge-curve", chargeCurve, QSize(520, 0));
GALLERY_PAGE("charts-field", fieldCharts, QSize(900, 0));
GALLERY_PAGE("charts-combined", combined, QSize(700, 0));
GALLERY_PAGE("charts-hard-cases", hardCases, QSize(760, 0));

}  // namespace
}  // namespace qv::gallery
