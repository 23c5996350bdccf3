#include "app/kit/BrakeFlash.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "app/design/DriveStripColors.h"
#include "app/design/Environment.h"
#include "app/design/HudStyle.h"

namespace qv::design {

namespace {
constexpr int kFrameMs = 16;
constexpr qreal kRingWidth = 5;
// (seconds, opacity at its end) of each linear step, from opacity 0.
constexpr std::array<std::pair<double, double>, 5> kTrack{{{0.108, 1}, {0.162, 0}, {0.18, 1}, {0.18, 0}, {0.27, 0}}};
}  // namespace

BrakeFlashLayer::BrakeFlashLayer(QWidget* host, RadiusSource radius, Look look)
    : QWidget(host), radius_(std::move(radius)), look_(look), gate_(new MotionGate(this, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName({});
    setGeometry(host->rect());
    host->installEventFilter(this);
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, &BrakeFlashLayer::step);
    connect(gate_, &MotionGate::liveChanged, this, [this](bool live) {
        if (!live) {
            frames_.stop();
            opacity_ = 0;
            update();
        }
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
    raise();
    clock_.start();
    frames_.start();
    step();
}

void BrakeFlashLayer::step() {
    const double seconds = double(clock_.elapsed()) / 1000;
    opacity_ = live() ? opacityAt(seconds) : 0;
    if (seconds >= kSequenceSeconds) {
        frames_.stop();
        opacity_ = 0;
    }
    update();
}

bool BrakeFlashLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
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
    const QRectF shape = QRectF(rect()).adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
    QLinearGradient fill(shape.topLeft(), shape.bottomRight());
    fill.setColorAt(0, strip::brakeFlashStart());
    fill.setColorAt(1, strip::brakeFlashEnd());
    QPainterPath path;
    const qreal radius = radius_();
    path.addRoundedRect(shape, radius, radius);
    painter.fillPath(path, fill);
    // The ring surrounds the shape; the widget keeps room for it inside its edge.
    painter.setPen(QPen(QColor(strip::brakeFlashStart(0.6)), kRingWidth));
    painter.drawRoundedRect(QRectF(rect()).adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2),
                            radius + kRingWidth, radius + kRingWidth);
}

}  // namespace qv::design
