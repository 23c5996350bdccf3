#include "app/intro/IntroAlerts.h"

#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/intro/IntroAlertRow.h"
#include "app/intro/IntroClock.h"
#include "app/intro/IntroMapPanel.h"
#include "app/intro/IntroMotion.h"
#include "app/intro/IntroTimelines.h"
#include "app/kit/CardTitle.h"

namespace qv::app::pages {

namespace {
constexpr int kAlertsSpacing = 12;
}

IntroAlerts::IntroAlerts(QWidget* parent) : IntroPiece(parent) {
    setObjectName(QStringLiteral("intro-alerts"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new design::Card(true, this);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kAlertsSpacing);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Last drive"), QStringLiteral("18.4 mi"), card));
    map_ = new IntroMapPanel(card);
    column->addWidget(map_);
    column->addWidget(new IntroAlertRow(card));
    clock_ = new IntroClock(this, kRouteSeconds, [this](double seconds) { showFrameAt(seconds); });
    setMetrics(metrics_);
}

void IntroAlerts::setMetrics(const IntroMetrics& metrics) {
    IntroPiece::setMetrics(metrics);
    setFixedWidth(int(metrics.column));
    map_->setPanelHeight(int(metrics.map));
}

void IntroAlerts::setActive(bool active) {
    IntroPiece::setActive(active);
    clock_->halt();
    if (!active)
        map_->setDrawn(0);
    else if (introGentle())
        map_->setDrawn(1);
    else
        clock_->run();
}

void IntroAlerts::showFrameAt(double seconds) { map_->setDrawn(routeDrawnAt(seconds)); }

double IntroAlerts::drawn() const { return map_->drawn(); }

}  // namespace qv::app::pages
