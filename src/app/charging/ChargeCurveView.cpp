#include "app/charging/ChargeCurveView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>

#include "app/charging/ChargeCurveTexts.h"
#include "app/charging/ChargingLook.h"
#include "app/charts/ChartView.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {
namespace {

constexpr int kLeftColumn = 38;
constexpr int kRightColumn = 34;

}  // namespace

ChargeCurveView::ChargeCurveView(ChargeCurve curve, QWidget* parent) : QWidget(parent), curve_(std::move(curve)) {
    setObjectName(QStringLiteral("qv.charges.curve"));
    setAccessibleName(QStringLiteral("Charge curve"));
    setAccessibleDescription(QString::fromStdString(chargeSpokenSummary(curve_)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(10);
    caption_ = chargeLabel(
        QString::fromStdString(chargePowerCaption(curve_)), design::type::kFootnote, QFont::Normal,
        [] { return design::idleGrey(); }, this);
    legend->addWidget(chargeLabel(
        QStringLiteral("\u25ac"), design::type::kFootnote, QFont::Normal, [] { return design::accent(); }, this));
    legend->addWidget(caption_);
    legend->addStretch(1);
    if (curve_.socPoints().size() >= 2) {
        legend->addWidget(chargeLabel(
            QStringLiteral("\u2012 \u2012"), design::type::kFootnote, QFont::Bold,
            [] { return design::paletteGreen(); }, this));
        legend->addWidget(chargeLabel(
            QStringLiteral("battery"), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); },
            this));
    }
    column->addLayout(legend);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    top_ = chargeLabel(
        QString::fromStdString(chargeScaleTopText(curve_)), design::type::kEyebrow, QFont::Normal,
        [] { return design::idleGrey(); }, this);
    top_->setFixedWidth(kLeftColumn);
    top_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(top_, 0, 0, Qt::AlignTop);
    chart_ = new design::charts::ChartView(this);
    chart_->setFixedHeight(kPlotHeight + 16);  // the plot and the time labels under it
    grid->addWidget(chart_, 0, 1, 2, 1);
    auto* right = new QWidget(this);
    right->setFixedWidth(kRightColumn);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 2, 0, 16);
    auto* hundred = chargeLabel(
        QStringLiteral("100%"), design::type::kEyebrow, QFont::Normal, [] { return design::idleGrey(); }, right);
    bottom_ = chargeLabel(
        QString::number(curve_.socScaleBottom(), 'f', 0) + QStringLiteral("%"), design::type::kEyebrow, QFont::Normal,
        [] { return design::idleGrey(); }, right);
    rightColumn->addWidget(hundred);
    rightColumn->addStretch(1);
    rightColumn->addWidget(bottom_);
    grid->addWidget(right, 0, 2, 2, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    applySpec();
}

QString ChargeCurveView::caption() const { return caption_->sourceText(); }
QString ChargeCurveView::topLabel() const { return top_->sourceText(); }
QString ChargeCurveView::bottomLabel() const { return bottom_->sourceText(); }

void ChargeCurveView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applySpec();
}

void ChargeCurveView::applySpec() {
    using namespace design::charts;
    const int labels = chart_->width() >= kFiveLabelsWidth ? 5 : 3;
    if (labels == labelCount_) return;
    labelCount_ = labels;

    auto power = std::make_shared<SeriesData>();
    for (const auto& point : curve_.kwPoints()) {
        power->t.push_back(point.t / 1000);
        power->v.push_back(*point.kw);
    }
    auto battery = std::make_shared<SeriesData>();
    for (const auto& point : curve_.socPoints()) {
        battery->t.push_back(point.t / 1000);
        battery->v.push_back(curve_.socOnKwScale(*point.soc));
    }
    ChartSpec spec;
    SeriesStyle powerStyle;
    powerStyle.color = design::accent();
    powerStyle.areaFill = design::accent(0.1);
    powerStyle.areaBase = AreaBase::Zero;
    spec.series.push_back({QStringLiteral("power"), power, powerStyle});
    SeriesStyle batteryStyle;
    batteryStyle.color = design::paletteGreen();
    batteryStyle.lineWidth = 1.8;
    batteryStyle.cap = Qt::FlatCap;
    batteryStyle.dashes = {4, 3};
    spec.series.push_back({QStringLiteral("battery"), battery, batteryStyle});
    spec.timeDomain = Domain{curve_.from / 1000, std::max(curve_.to, curve_.from + 1) / 1000};
    spec.yScale = YScale::Fixed;
    spec.yDomain = Domain{0, curve_.kwScaleTop()};
    spec.timeAxis.shown = true;
    spec.timeAxis.grid = false;
    spec.timeAxis.evenCount = labels;
    spec.valueAxis.shown = false;
    spec.baseline = true;
    spec.minimumPoints = 1;
    spec.scrub.linked = false;
    // The rule sits on the nearest point of either series; the readout names what that bucket holds.
    spec.scrub.snapTime = [curve = curve_](double time) -> std::optional<double> {
        const auto point = nearestCurvePoint(curve, time * 1000);
        return point ? std::optional(point->t / 1000) : std::nullopt;
    };
    spec.scrub.chipText = [curve = curve_](double, double time) {
        const auto point = nearestCurvePoint(curve, time * 1000);
        return point ? QString::fromStdString(chargeReadoutText(*point)) : QString();
    };
    chart_->setSpec(std::move(spec));
}

}  // namespace qv::app::pages
