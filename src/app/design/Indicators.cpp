#include "app/design/Indicators.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/design/Motion.h"
#include "app/design/TextStyles.h"

namespace qv::design {
namespace {
constexpr qreal kBarWidth = 3.5;
constexpr qreal kBarHeight = 16;
constexpr qreal kBarSpacing = 3;
constexpr qreal kBarRadius = 2;
constexpr double kTopOpacity = 0.1;
}  // namespace

AirflowIndicator::AirflowIndicator(std::function<Color()> tint, QWidget* parent)
    : QWidget(parent), tint_(std::move(tint)), gate_(this) {
    setFixedSize(kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_.setInterval(motion::kFrameMs);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&gate_, &MotionGate::liveChanged, this, &AirflowIndicator::setLive);
    repaintOnAppearanceChange(this);
}

void AirflowIndicator::setLive(bool live) {
    // Back to rest is not animated: the bars snap down.
    if (live) {
        clock_.start();
        timer_.start();
    } else {
        timer_.stop();
    }
    update();
}

double AirflowIndicator::level(int bar) const {
    if (!timer_.isActive()) return motion::kAirflowRest;
    return motion::airflowLevel(bar, static_cast<double>(clock_.elapsed()) / 1000.0);
}

void AirflowIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor tint = tint_ ? QColor(tint_()) : QColor(Qt::gray);
    QColor faded = tint;
    faded.setAlphaF(tint.alphaF() * static_cast<float>(kTopOpacity));

    const qreal stackWidth = kBars * kBarWidth + (kBars - 1) * kBarSpacing;
    const qreal left = (width() - stackWidth) / 2;
    const qreal bottom = height();
    for (int i = 0; i < kBars; ++i) {
        const double value = level(i);
        const qreal x = left + i * (kBarWidth + kBarSpacing);
        // Scaled about the bottom edge: the gradient scales with the bar.
        const QRectF bar(x, bottom - kBarHeight * value, kBarWidth, kBarHeight * value);
        QLinearGradient fill(bar.bottomLeft(), bar.topLeft());
        fill.setColorAt(0, tint);
        fill.setColorAt(1, faded);
        painter.setOpacity(value);
        painter.setBrush(fill);
        painter.drawRoundedRect(bar, kBarRadius, kBarRadius * value);
    }
}

}  // namespace qv::design
