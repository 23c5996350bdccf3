#include "app/design/PulseRing.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "app/design/Motion.h"

namespace qv::design {
namespace {
constexpr int kPulseFrameMs = 33;  // at most 30 frames a second: the ring grows slowly
}

PulseRing::PulseRing(QWidget* content, double period)
    : QWidget(content->parentWidget()), content_(content), duration_(motion::pulseDuration(period)), motion_(content) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    timer_.setInterval(kPulseFrameMs);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&motion_, &AmbientHold::runningChanged, this, &PulseRing::setLive);
    content->installEventFilter(this);
    connect(content, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
    setVisible(content->isVisible());
}

void PulseRing::setPeriod(double period) {
    const double next = motion::pulseDuration(period);
    if (next == duration_) return;
    duration_ = next;
    // A new duration restarts the repeating pulse from the content's size.
    if (motion_.running()) start();
}

void PulseRing::setLive(bool live) {
    if (live) {
        start();
    } else {
        timer_.stop();
    }
    update();
}

void PulseRing::start() {
    ++starts_;
    clock_.start();
    timer_.start();
}

void PulseRing::follow() {
    if (!content_) return;
    const QRect content = content_->geometry();
    const int margin =
        static_cast<int>(std::ceil(std::max(content.width(), content.height()) * (kMaxScale - 1) / 2 + kLineWidth));
    setGeometry(content.marginsAdded(QMargins(margin, margin, margin, margin)));
    raise();
}

bool PulseRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                follow();
                break;
            case QEvent::Show:
                follow();
                show();
                break;
            case QEvent::Hide:
                hide();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PulseRing::paintRing(QPainter& painter, const QRectF& content, double scale, double opacity) {
    if (opacity <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor white(Qt::white);
    white.setAlphaF(static_cast<float>(opacity));
    painter.setPen(QPen(white, kLineWidth));
    painter.setBrush(Qt::NoBrush);
    const QSizeF size = content.size() * scale;
    painter.drawEllipse(QRectF(content.center() - QPointF(size.width() / 2, size.height() / 2), size));
    painter.restore();
}

void PulseRing::paintEvent(QPaintEvent*) {
    // Not live: no ring at all.
    if (!content_ || !timer_.isActive()) return;
    QPainter painter(this);
    const QRectF content(content_->geometry().translated(-geometry().topLeft()));
    const auto frame = motion::pulseFrame(static_cast<double>(clock_.elapsed()) / 1000.0, duration_);
    paintRing(painter, content, frame.scale, frame.opacity);
}

}  // namespace qv::design
