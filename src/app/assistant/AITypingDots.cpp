#include "app/assistant/AITypingDots.h"

#include <QEasingCurve>
#include <QPainter>
#include <cmath>

#include "app/assistant/AssistantShapes.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kDot = 6;
constexpr qreal kDotGap = 4;
constexpr qreal kDotsPadX = 14;
constexpr qreal kDotsPadY = 12;
constexpr qreal kRaise = 3;
constexpr qreal kRestOpacity = 0.25;
constexpr double kSwing = 0.6;  // seconds one way
constexpr double kStagger = 0.2;
constexpr int kFrameMs = 16;
}  // namespace

DotLook typingDotLook(int index, double seconds) {
    const double t = seconds - kStagger * index;
    if (t <= 0) return {};
    double p = std::fmod(t, 2 * kSwing) / kSwing;
    if (p > 1) p = 2 - p;
    const qreal eased = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(p);
    return {kRestOpacity + (1 - kRestOpacity) * eased, kRaise * eased};
}

AITypingDots::AITypingDots(QWidget* parent) : QWidget(parent), gate_(this) {
    setAccessibleName(QStringLiteral("The analyst is thinking"));
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&gate_, &design::MotionGate::liveChanged, this, &AITypingDots::follow);
    design::repaintOnAppearanceChange(this);
}

QSize AITypingDots::sizeHint() const {
    return {static_cast<int>(kDotsPadX * 2 + kDot * 3 + kDotGap * 2), static_cast<int>(kDotsPadY * 2 + kDot)};
}

void AITypingDots::follow(bool live) {
    if (live) {
        clock_.start();
        frames_.start();
    } else {
        frames_.stop();
    }
    update();
}

void AITypingDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize hint = sizeHint();
    const QRectF bubble(0, 0, hint.width(), hint.height());
    paintAssistantBubble(painter, bubble.adjusted(0.5, 0.5, -0.5, -0.5));
    const double seconds = gate_.live() && clock_.isValid() ? clock_.elapsed() / 1000.0 : 0;
    const QColor quiet = design::idleGrey();
    for (int i = 0; i < 3; ++i) {
        const DotLook look = gate_.live() ? typingDotLook(i, seconds) : DotLook{};
        QColor ink = quiet;
        ink.setAlphaF(look.opacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(kDotsPadX + i * (kDot + kDotGap), kDotsPadY - look.raise, kDot, kDot));
    }
}

}  // namespace qv::app::pages::assistant
