#include "app/dashboard/cards/HealthCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/charts/ChartView.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/Appearance.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/BaselineSheet.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Gauges.h"
#include "app/kit/KitButtons.h"
#include "app/kit/Tones.h"
#include "app/services/BaselineService.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

namespace charts = design::charts;

constexpr qreal kGaugeSize = 108;
constexpr int kGaugeGap = 18;
// Narrower than this, the rows go under the gauge rather than beside it.
constexpr int kSideBySideWidth = 520;
constexpr int kChartHeight = 72;
constexpr int kChartTopSpace = 16;
constexpr int kChartTop = 4;
constexpr double kRuleOpacity = 0.55;
// A point mark of 18 square points.
constexpr double kPointDiameter = 4.8;

design::Color withOpacity(const design::Color& color, double opacity) {
    QColor light = color.light();
    QColor dark = color.dark();
    light.setAlphaF(float(light.alphaF() * opacity));
    dark.setAlphaF(float(dark.alphaF() * opacity));
    return {light, dark};
}

design::Color toneColor(HealthTone tone) {
    switch (tone) {
        case HealthTone::Good:
            return design::toneColor(design::QVTone::Good);
        case HealthTone::Accent:
            return design::accent();
        case HealthTone::Amber:
            return design::toneColor(design::QVTone::Warning);
    }
    return design::accent();
}

}  // namespace

HealthCard::HealthCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "health", parent) {
    auto* column = this->column();
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(new design::QVCardTitle(QStringLiteral("Battery health"), std::nullopt, this), 1,
                      Qt::AlignVCenter);
    auto* adjust = new design::GhostButton(QStringLiteral("Adjust \u201Cwhen new\u201D"), {}, std::nullopt, this);
    adjust->setTintSource([] { return design::accent(); });
    adjust_ = adjust;
    header->addWidget(adjust_, 0, Qt::AlignVCenter);
    column->addLayout(header);
    connect(adjust_, &QAbstractButton::clicked, this, &HealthCard::openBaselineSheet);

    message_ = cardText(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, this);
    message_->setWordWrap(true);
    column->addWidget(message_);

    gaugeRow_ = new QWidget(this);
    auto* gaugeRow = new QBoxLayout(QBoxLayout::LeftToRight, gaugeRow_);
    gaugeBox_ = gaugeRow;
    gaugeRow->setContentsMargins(0, 0, 0, 0);
    gaugeRow->setSpacing(kGaugeGap);
    gauge_ = new design::DialGauge(kGaugeSize, design::accent(), gaugeRow_);
    gauge_->setUnit(QStringLiteral("%"));
    gauge_->setLabel(QStringLiteral("capacity"));
    gaugeRow->addWidget(gauge_, 0, Qt::AlignCenter);
    // The report's rows have a view in each place they show, beside the
    // gauge and under the warning: a shown view never moves between parents.
    besideRows_ = new RowsView(gaugeRow_);
    gaugeRow->addWidget(besideRows_, 1);
    column->addWidget(gaugeRow_);

    rows_ = new RowsView(this);
    column->addWidget(rows_);

    chartBox_ = new QWidget(this);
    auto* chartBox = new QVBoxLayout(chartBox_);
    chartBox->setContentsMargins(0, 0, 0, 0);
    chart_ = new charts::ChartView(chartBox_);
    chart_->setFixedHeight(kChartHeight);
    chartBox->addWidget(chart_);
    column->addWidget(chartBox_);

    captions_ = cardText(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this);
    captions_->setWordWrap(true);
    column->addWidget(captions_);
    follow();
    refresh();
}

void HealthCard::resizeEvent(QResizeEvent* event) {
    DashCard::resizeEvent(event);
    const auto direction = width() < kSideBySideWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (gaugeBox_->direction() != direction) gaugeBox_->setDirection(direction);
}

void HealthCard::openBaselineSheet() {
    BaselineService service(hub_.model());
    (new design::BaselineSheet(service.sheetInputs(), service.sheetSave()))->present(this);
}

void HealthCard::setTrend(const std::optional<HealthTrend>& trend) {
    chartBox_->setVisible(trend.has_value());
    if (!trend) return;
    const bool space = design::currentAppearance() == design::Appearance::Space;
    chartBox_->layout()->setContentsMargins(0, space ? kChartTopSpace : kChartTop, 0, 0);
    const int appearance = int(design::currentAppearance());
    if (shownTrend_ == trend->points && shownAppearance_ == appearance) return;
    shownTrend_ = trend->points;
    shownAppearance_ = appearance;
    auto data = std::make_shared<charts::SeriesData>();
    for (const auto& point : trend->points) {
        data->t.push_back(point.t / 1000);
        data->v.push_back(point.kwh);
    }
    charts::ChartSpec spec;
    charts::SeriesStyle style;
    style.color = design::accent();
    style.pointDiameter = kPointDiameter;
    style.smooth = true;  // the same curve as the battery card's trend strip
    spec.series.push_back({QStringLiteral("kWh"), data, style});
    if (trend->whenNew)
        spec.rules.push_back({*trend->whenNew,
                              withOpacity(design::idleGrey(), kRuleOpacity),
                              1,
                              {4, 3},
                              QString::fromStdString(trend->whenNewLabel)});
    spec.yScale = charts::YScale::Fitted;
    spec.timeAxis = {.shown = true, .desiredTicks = 3, .grid = false, .evenCount = std::nullopt};
    spec.valueAxis = {.shown = true, .desiredTicks = 3, .grid = true, .evenCount = std::nullopt};
    spec.scrub.format = [](double value) { return QString::fromStdString(formatNumber(value) + " kWh"); };
    spec.scrub.linked = false;
    chart_->setSpec(std::move(spec));
}

void HealthCard::refresh() {
    const PackInputs in{hub_.latest(), hub_.battery(), hub_.units(), hub_.nowMs()};
    const HealthCardContent content = healthCard(in);
    body_ = content.body;
    message_->setVisible(content.body != HealthBody::Full);
    message_->setSourceText(QString::fromStdString(content.message));
    const bool full = content.body == HealthBody::Full;
    gaugeRow_->setVisible(full);
    // The rows sit beside the gauge in the full body, under the warning otherwise.
    rows()->setRows(content.rows);
    rows_->setVisible(!full && content.body != HealthBody::Waiting);
    if (full) {
        gauge_->setValue(content.percent, 50, 100);
        gauge_->setTone(toneColor(content.tone));
    }
    setTrend(full ? content.trend : std::nullopt);
    QStringList captions;
    for (const auto& caption : content.captions) captions << QString::fromStdString(caption);
    captions_->setSourceText(captions.join(QLatin1Char('\n')));
    captions_->setVisible(full && !captions.isEmpty());
}

}  // namespace qv::app::pages
