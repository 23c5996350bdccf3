#include "app/driving/BrakeVeil.h"

#include <QEvent>
#include <QPainter>

#include "app/design/Environment.h"
#include "app/design/HudStyle.h"
#include "app/kit/BrakeFlash.h"

namespace qv::app::pages {
namespace {
constexpr int kFrameMs = 16;
}  // namespace

BrakeVeil::BrakeVeil(QWidget* host) : QWidget(host), gate_(new design::MotionGate(this, this)) {
    setObjectName(QStringLiteral("qv.hudVeil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName({});
    setGeometry(host->rect());
    host->installEventFilter(this);
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, &BrakeVeil::step);
    connect(gate_, &design::MotionGate::liveChanged, this, [this](bool live) {
        if (live) return;
        frames_.stop();
        opacity_ = 0;
        update();
    });
}

double BrakeVeil::opacityAt(double seconds) { return kPeak * design::BrakeFlashLayer::opacityAt(seconds); }

void BrakeVeil::setTrigger(int trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    if (!gate_->live()) return;
    raise();
    clock_.start();
    frames_.start();
    step();
}

void BrakeVeil::step() {
    const double seconds = double(clock_.elapsed()) / 1000;
    opacity_ = gate_->live() ? opacityAt(seconds) : 0;
    if (seconds >= design::BrakeFlashLayer::kSequenceSeconds) {
        frames_.stop();
        opacity_ = 0;
    }
    update();
}

bool BrakeVeil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BrakeVeil::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(design::hud::brakeVeil(opacity_)));
}

}  // namespace qv::app::pages
