#include "app/intro/IntroHealth.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/intro/IntroColors.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Gauges.h"
#include "app/kit/StatRows.h"

namespace qv::app::pages {

namespace {
constexpr int kHealthSpacing = 14;
constexpr int kStatGap = 12;
constexpr int kStatSpacer = 6;
constexpr double kHealth = 94;
}  // namespace

IntroHealth::IntroHealth(QWidget* parent) : IntroPiece(parent) {
    setObjectName(QStringLiteral("intro-health"));
    setAccessibleName(QStringLiteral("Pack capacity, 94 percent of new, measured over 12 charges"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    card_ = new design::Card(true, this);
    outer->addWidget(card_);
    column_ = new QVBoxLayout(card_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kHealthSpacing);
    column_->addWidget(new design::QVCardTitle(QStringLiteral("Pack capacity"), QStringLiteral("12 charges"), card_));
    auto* stats = new QHBoxLayout;
    stats->setSpacing(kStatGap);
    stats->addWidget(new design::Stat(QStringLiteral("72.4 kWh"), QStringLiteral("capacity now"), true, card_), 0,
                     Qt::AlignTop);
    stats->addSpacing(kStatSpacer);
    stats->addStretch(1);
    stats->addWidget(new design::Stat(QString::fromUtf8("\u22123.1%"), QStringLiteral("since new"), true, card_), 0,
                     Qt::AlignTop);
    column_->addLayout(stats);
    makeDial();
}

void IntroHealth::setMetrics(const IntroMetrics& metrics) {
    const bool resized = metrics.cardDial != metrics_.cardDial;
    IntroPiece::setMetrics(metrics);
    setFixedWidth(int(metrics.column));
    if (resized) makeDial();
}

void IntroHealth::setActive(bool active) {
    const bool changed = active != active_;
    IntroPiece::setActive(active);
    if (changed) makeDial();
}

void IntroHealth::makeDial() {
    delete dial_;
    dial_ = new design::DialGauge(metrics_.cardDial, design::intro::accent(), card_);
    dial_->setUnit(QStringLiteral("%"));
    dial_->setLabel(QStringLiteral("health"));
    dial_->setCharging(true);
    dial_->setValue(kHealth, 0, 100);
    column_->insertWidget(1, dial_, 0, Qt::AlignHCenter);
}

}  // namespace qv::app::pages
