#include "app/dashboard/cards/BatteryCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/dashboard/QuickControls.h"
#include "app/dashboard/cards/BatteryCardModel.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/dashboard/cards/SparkTrendModel.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/ChargeLimitBar.h"

namespace qv::app::pages {

namespace {
constexpr int kStatGap = 18;
constexpr int kLimitGap = 10;
constexpr double kFallbackLimit = 80;
}  // namespace

BatteryCard::BatteryCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "battery", parent) {
    auto* column = this->column();
    column->addWidget(new design::QVCardTitle(QStringLiteral("Battery"), std::nullopt, this));
    stats_ = new StatsView(Qt::Horizontal, kStatGap, this);
    column->addWidget(stats_);

    limitRow_ = new QWidget(this);
    auto* limit = new QHBoxLayout(limitRow_);
    limit->setContentsMargins(0, 0, 0, 0);
    limit->setSpacing(kLimitGap);
    bar_ = new design::ChargeLimitBar(limitRow_);
    caption_ = cardText(
        {}, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, limitRow_);
    caption_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    limit->addWidget(bar_, 1, Qt::AlignVCenter);
    limit->addWidget(caption_, 0, Qt::AlignVCenter);
    column->addWidget(limitRow_);
    connect(bar_, &design::ChargeLimitBar::limitChanged, this, [this](double value) {
        dragLimit_ = value;
        caption_->setSourceText(QString::fromStdString(pages::limitCaption(value)));
    });
    connect(bar_, &design::ChargeLimitBar::limitCommitted, this, [this](double value) {
        dragLimit_.reset();
        if (hub_.hooks().commitChargeLimit) hub_.hooks().commitChargeLimit(value);
        refresh();
    });

    trend_ = new SparkStrip([](double value) { return QString::fromStdString(percentFormat(value)); }, this);
    column->addWidget(trend_);
    rows_ = new RowsView(this);
    column->addWidget(rows_);
    // Room the card is given beyond its readings stays under them: the first
    // layout of a start gives the card more than its rows need, and spread
    // among the readings it moved them down until the page was laid out again.
    column->addStretch(1);
    follow();
    refresh();
}

double BatteryCard::pageLimit() const {
    if (dragLimit_) return *dragLimit_;
    if (hub_.quick()) return hub_.quick()->chargeLimit();
    const Latest* latest = hub_.latest();
    return latest ? latest->number("ChargeLimitSoc").value_or(kFallbackLimit) : kFallbackLimit;
}

QString BatteryCard::limitCaption() const { return caption_->sourceText(); }

void BatteryCard::refresh() {
    const PackInputs in{hub_.latest(), hub_.battery(), hub_.units(), hub_.nowMs()};
    const BatteryCardContent content = batteryCard(in, pageLimit());
    stats_->setStats(content.stats);
    limitRow_->setVisible(content.limit.has_value());
    if (content.limit) {
        bar_->setLevel(content.limit->level);
        bar_->setCharging(content.limit->charging);
        const bool settable = hub_.canSendCommands();
        bar_->setSettable(settable);
        // Centred on the bar itself, not on the room its bubble keeps above it.
        caption_->setContentsMargins(0, settable ? design::ChargeLimitBar::kBubbleRoom : 0, 0,
                                     settable ? design::ChargeLimitBar::kShadowRoom : 0);
        // A drag in progress owns the knob; the car's value waits for its end.
        if (!bar_->dragging()) bar_->setLimit(content.limit->limit);
        const QString caption = QString::fromStdString(content.limit->caption);
        if (caption_->sourceText() != caption) caption_->setSourceText(caption);
    }
    trend_->setPoints(sparkTrendPoints(hub_.side(), "BatteryLevel"));
    rows_->setRows(content.rows);
}

}  // namespace qv::app::pages
