#include "app/intro/IntroBattery.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroClock.h"
#include "app/intro/IntroMotion.h"
#include "app/intro/IntroTimelines.h"
#include "app/kit/Gauges.h"

namespace qv::app::pages {

namespace {
constexpr double kBoxShare = 1.28;
constexpr double kGlowShare = 0.78;
constexpr double kGlowReach = 0.62;
constexpr double kStartLevel = 12;
constexpr double kFullLevel = 100;
}  // namespace

IntroBattery::IntroBattery(QWidget* parent) : IntroPiece(parent) {
    setObjectName(QStringLiteral("intro-battery"));
    setAccessibleName(QStringLiteral("Battery, full"));
    clock_ = new IntroClock(
        this, kBatterySeconds, [this](double seconds) { showFrameAt(seconds); }, 46);
    design::repaintOnAppearanceChange(this);
    setMetrics(metrics_);
}

void IntroBattery::setMetrics(const IntroMetrics& metrics) {
    IntroPiece::setMetrics(metrics);
    const int box = int(std::round(kBoxShare * metrics.bigDial));
    setFixedSize(box, box);
    if (!dial_ || dialSize_ != metrics.bigDial) {
        delete dial_;
        dialSize_ = metrics.bigDial;
        dial_ = new design::DialGauge(dialSize_, design::intro::accent(), this);
        dial_->setUnit(QStringLiteral("%"));
        dial_->setLabel(QStringLiteral("battery"));
        dial_->setValue(soc_, 0, 100);
        dial_->show();
    }
    resizeEvent(nullptr);
}

void IntroBattery::resizeEvent(QResizeEvent*) {
    if (!dial_) return;
    const QSize hint = dial_->sizeHint();
    dial_->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
}

void IntroBattery::setActive(bool active) {
    IntroPiece::setActive(active);
    clock_->halt();
    if (!active)
        setLevel(kStartLevel);
    else if (introGentle())
        setLevel(kFullLevel);
    else
        clock_->run();
}

void IntroBattery::showFrameAt(double seconds) { setLevel(batteryLevelAt(seconds)); }

void IntroBattery::setLevel(double soc) {
    if (soc == soc_) return;
    soc_ = soc;
    if (dial_) dial_->setValue(soc_, 0, 100);
}

void IntroBattery::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    const QPointF centre = QRectF(rect()).center();
    QRadialGradient glow(centre, kGlowReach * metrics_.bigDial);
    glow.setColorAt(0, design::intro::batteryGlow());
    glow.setColorAt(1, QColor(Qt::transparent));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    const double r = kGlowShare * metrics_.bigDial / 2;
    painter.drawEllipse(centre, r, r);
}

}  // namespace qv::app::pages
