#include "app/kit/BrakeFlash.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <array>

#include "app/design/DriveStripColors.h"
#include "app/design/Environment.h"
#include "app/design/HudStyle.h"

namespace qv::design {

namespace {
constexpr int kFrameMs = 16;
constexpr qreal kRingWidth = 5;
// The red shadow around the ring, as far as it reaches.
constexpr qreal kShadowBlur = 28;
constexpr double kShadowOpacity = 0.6;
constexpr int kShadowSteps = 14;
constexpr int kOutset = int(kRingWidth + kShadowBlur);
// (seconds, opacity at its end) of each linear step, from opacity 0.
constexpr std::array<std::pair<double, double>, 5> kTrack{{{0.108, 1}, {0.162, 0}, {0.18, 1}, {0.18, 0}, {0.27, 0}}};
}  // namespace

BrakeFlashLayer::BrakeFlashLayer(QWidget* host, RadiusSource radius, Look look)
    : QWidget(host), host_(host), radius_(std::move(radius)), look_(look), gate_(new MotionGate(this, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName({});
    host->installEventFilter(this);
    // Beside the host, the layer is the parent's child: it goes with the host.
    connect(host, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, &BrakeFlashLayer::step);
    connect(gate_, &MotionGate::liveChanged, this, [this](bool live) {
        if (!live) rest();
    });
}

// The gate is a child and outlives this layer's own members; a change it
// reports while the widget is torn down must not reach the stopped timer.
BrakeFlashLayer::~BrakeFlashLayer() { disconnect(gate_, nullptr, this, nullptr); }

bool BrakeFlashLayer::live() const { return gate_->live(); }

double BrakeFlashLayer::opacityAt(double seconds) {
    if (!(seconds > 0)) return 0;
    double start = 0;
    double from = 0;
    for (const auto& [length, to] : kTrack) {
        if (seconds < start + length) return from + (to - from) * (seconds - start) / length;
        start += length;
        from = to;
    }
    return 0;
}

void BrakeFlashLayer::setTrigger(int trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    if (!live()) return;
    clock_.start();
    frames_.start();
    follow();
    raise();
    step();
}

bool BrakeFlashLayer::flashing() const { return frames_.isActive(); }

void BrakeFlashLayer::rest() {
    frames_.stop();
    opacity_ = 0;
    follow();
}

void BrakeFlashLayer::step() {
    const double seconds = double(clock_.elapsed()) / 1000;
    opacity_ = live() ? opacityAt(seconds) : 0;
    if (seconds >= kSequenceSeconds) {
        rest();
        return;
    }
    update();
}

// The glow's ring and shadow reach past the host's edge, so the layer stands
// beside the host in its parent, grown by their reach, while the host has a
// parent; the wash covers the host from inside. Between flashes the layer is
// hidden: a translucent widget over the host would make every small repaint
// beneath it (a pulsing dot) paint the window from the top down.
void BrakeFlashLayer::follow() {
    if (!host_) return;
    QWidget* beside = look_ == Look::glow ? host_->parentWidget() : nullptr;
    QWidget* holder = beside ? beside : host_.data();
    if (parentWidget() != holder) setParent(holder);
    outside_ = holder != host_;
    if (outside_) {
        setGeometry(host_->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset));
        setVisible(flashing() && host_->isVisible());
        raise();
    } else {
        setGeometry(host_->rect());
        setVisible(flashing());
    }
}

bool BrakeFlashLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_) {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::ParentChange:
            case QEvent::Show:
            case QEvent::Hide:
                follow();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QRectF BrakeFlashLayer::shapeRect() const {
    const qreal inset = outside_ ? kOutset : kRingWidth;
    return QRectF(rect()).adjusted(inset, inset, -inset, -inset);
}

void BrakeFlashLayer::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    if (look_ == Look::wash) {
        painter.fillRect(rect(), QColor(hud::brakeVeil(kWashPeak * opacity_)));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    const QRectF shape = shapeRect();
    const qreal radius = radius_();
    paintShadow(painter, shape, radius);
    QLinearGradient fill(shape.topLeft(), shape.bottomRight());
    fill.setColorAt(0, strip::brakeFlashStart());
    fill.setColorAt(1, strip::brakeFlashEnd());
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter.fillPath(path, fill);
    // The ring surrounds the shape, grown by its width on every side.
    const qreal half = kRingWidth / 2;
    painter.setPen(QPen(QColor(strip::brakeFlashStart()), kRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shape.adjusted(-half, -half, half, half), radius + kRingWidth, radius + kRingWidth);
}

//   ░░░░░░░░░░░░░░░░   shadow: rings of falling strength out to the blur's reach
//   ░ ┏━━━━━━━━━━┓ ░   ring: 5 wide, around the shape
//   ░ ┃  shape   ┃ ░
//   ░ ┗━━━━━━━━━━┛ ░
void BrakeFlashLayer::paintShadow(QPainter& painter, const QRectF& shape, qreal radius) const {
    if (!outside_) return;
    const qreal step = kShadowBlur / kShadowSteps;
    for (int i = 0; i < kShadowSteps; ++i) {
        const qreal reach = kRingWidth + step * (i + 0.5);
        const double fall = 1.0 - double(i) / kShadowSteps;
        QColor glow = QColor(strip::brakeFlashStart());
        glow.setAlphaF(float(kShadowOpacity * fall * fall / kShadowSteps * 3));
        painter.setPen(QPen(glow, step));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(-reach, -reach, reach, reach), radius + reach, radius + reach);
    }
}

}  // namespace qv::design
