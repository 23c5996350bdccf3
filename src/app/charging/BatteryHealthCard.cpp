#include "app/charging/BatteryHealthCard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/charging/ChargingLook.h"
#include "app/charts/ChartView.h"
#include "app/design/Appearance.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Badges.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Gauges.h"
#include "app/kit/KitButtons.h"
#include "app/kit/StatRows.h"
#include "app/kit/Tones.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr qreal kGaugeSize = 128;
constexpr int kHistoryHeight = 90;
constexpr int kRowsMinimum = 260;
// The ghost button's own inset before its title, pulled back so that the
// title lines up with the card's text.
constexpr int kGhostTextInset = 11;

// Holds a ghost button pulled back by its own inset; layouts do not take
// negative margins.
class LeadingPull : public QWidget {
public:
    LeadingPull(QWidget* button, QWidget* parent) : QWidget(parent), button_(button) {
        button_->setParent(this);
        setFixedHeight(button_->sizeHint().height());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    // The button asks again for its size when the appearance changes its face.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            setFixedHeight(button_->sizeHint().height());
            place();
        }
        return QWidget::event(event);
    }

private:
    void place() { button_->setGeometry(-kGhostTextInset, 0, button_->sizeHint().width(), height()); }

    QWidget* button_;
};

design::Color gaugeColor(double percent) {
    switch (healthGaugeTone(percent)) {
        case HealthTone::good:
            return design::paletteGreen();
        case HealthTone::accent:
            return design::accent();
        default:
            return design::paletteAmber();
    }
}

design::charts::ChartSpec historySpec(std::vector<HealthPoint> history, std::optional<double> originalKwh) {
    using namespace design::charts;
    std::stable_sort(history.begin(), history.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
    auto data = std::make_shared<SeriesData>();
    for (const auto& point : history) {
        data->t.push_back(point.t / 1000);
        data->v.push_back(point.kwh);
    }
    ChartSpec spec;
    SeriesStyle style;
    style.color = design::accent();
    style.pointDiameter = 4;
    spec.series.push_back({QStringLiteral("kWh"), data, style});
    if (originalKwh)
        spec.rules.push_back({*originalKwh,
                              design::idleGrey(),
                              1,
                              {4, 3},
                              QStringLiteral("new ") + QString::fromStdString(formatNumber(*originalKwh, 1))});
    if (!history.empty())
        spec.notes.push_back({history.back().t / 1000, history.back().kwh,
                              QString::fromStdString(formatNumber(history.back().kwh, 1)), design::accent(),
                              design::subtitleInk()});
    spec.valueAxis.shown = true;
    spec.valueAxis.desiredTicks = 3;
    spec.valueAxis.grid = true;
    spec.timeAxis.shown = true;
    spec.timeAxis.desiredTicks = 3;
    spec.scrub.format = [](double value) { return QString::fromStdString(formatNumber(value) + " kWh"); };
    spec.scrub.linked = false;
    return spec;
}

}  // namespace

BatteryHealthCard::BatteryHealthCard(QWidget* parent) : Card(true, parent) {
    setObjectName(QStringLiteral("qv.charges.health"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new design::QVCardTitle(QStringLiteral("Battery health"), std::nullopt, this));
    titleRow->addStretch(1);
    badge_ = new design::QVBadge(QStringLiteral("\u2014"), design::QVTone::Neutral, false, this);
    titleRow->addWidget(badge_);
    column->addLayout(titleRow);

    auto* body = new QHBoxLayout;
    body->setSpacing(22);
    gauge_ = new design::DialGauge(kGaugeSize, design::accent(), this);
    gauge_->setUnit(QStringLiteral("%"));
    gauge_->setLabel(QStringLiteral("of new"));
    body->addWidget(gauge_, 0, Qt::AlignTop);
    auto* rowsHost = new QWidget(this);
    rowsHost->setMinimumWidth(kRowsMinimum);
    rowsColumn_ = new QVBoxLayout(rowsHost);
    rowsColumn_->setContentsMargins(0, 0, 0, 0);
    rowsColumn_->setSpacing(0);
    body->addWidget(rowsHost, 1);
    column->addLayout(body);

    historyCaption_ = chargeLabel(
        QStringLiteral("MEASURED CAPACITY, KWH"), design::type::kEyebrow, QFont::DemiBold,
        [] { return design::mutedInk(); }, this);
    column->addWidget(historyCaption_);
    history_ = new design::charts::ChartView(this);
    history_->setFixedHeight(kHistoryHeight);
    column->addWidget(history_);

    auto* adjust = new design::GhostButton(QStringLiteral("Adjust \u201cwhen new\u201d"), {}, std::nullopt, this);
    adjust->setObjectName(QStringLiteral("qv.charges.adjustBaseline"));
    connect(adjust, &QAbstractButton::clicked, this, &BatteryHealthCard::adjustRequested);
    column->addWidget(new LeadingPull(adjust, this));
    QObject::connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, [this] {
        if (drawHistory_) drawHistory_();
    });
    hide();
}

void BatteryHealthCard::setReport(const std::optional<BatteryHealth>& battery, const std::optional<Latest>& latest,
                                  bool fahrenheit, double nowMs) {
    if (!batteryInsightsShows(battery)) {
        rows_.clear();
        shownBattery_.reset();
        hide();
        return;
    }
    // Readings reach the card often and change a row's figure at most: the
    // rest of it, and the rows whose figures stayed, are left as they are.
    const bool sameBattery = shownBattery_ == battery;
    shownBattery_ = battery;
    if (!sameBattery) {
        const auto badge = batteryHealthBadge(battery->confidence);
        badge_->setText(QString::fromStdString(badge.text));
        badge_->setTone(badge.tone == HealthTone::good ? design::QVTone::Good : design::QVTone::Neutral);
        gauge_->setValue(battery->percent, 50, 100);
        gauge_->setTone(gaugeColor(*battery->percent));
    }

    auto rows = batteryHealthRows(*battery, latest, fahrenheit, nowMs);
    const bool sameLabels = std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                                       [](const HealthRow& a, const HealthRow& b) { return a.label == b.label; });
    if (sameLabels && rowsColumn_->count() == int(rows.size())) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == rows_[i]) continue;
            auto* shown = static_cast<design::KVRow*>(rowsColumn_->itemAt(int(i))->widget());
            shown->setValue(
                QString::fromStdString(rows[i].value),
                rows[i].note ? std::optional<QString>(QString::fromStdString(*rows[i].note)) : std::nullopt);
        }
        rows_ = std::move(rows);
    } else {
        rows_ = std::move(rows);
        while (auto* item = rowsColumn_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const auto& row = rows_[i];
            rowsColumn_->addWidget(new design::KVRow(
                QString::fromStdString(row.label), QString::fromStdString(row.value),
                row.note ? std::optional<QString>(QString::fromStdString(*row.note)) : std::nullopt, i == 0));
        }
    }
    if (sameBattery && !isHidden()) return;
    const bool history = battery->history && battery->history->size() >= 2;
    historyCaption_->setVisible(history);
    history_->setVisible(history);
    drawHistory_ = {};
    if (history) {
        drawHistory_ = [this, points = *battery->history, originalKwh = battery->originalKwh] {
            history_->setSpec(historySpec(points, originalKwh));
        };
        drawHistory_();
    }
    show();
}

bool BatteryHealthCard::historyShown() const { return !history_->isHidden(); }

}  // namespace qv::app::pages
