#include "app/design/PulseRing.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "app/design/Motion.h"

namespace qv::design {
namespace {
constexpr double kStartOpacity = 0.6;
}

PulseRing::PulseRing(QWidget* content, double period)
    : QWidget(content->parentWidget()), content_(content), duration_(motion::pulseDuration(period)), motion_(content) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);  // on the step, not a few milliseconds before it
    connect(&timer_, &QTimer::timeout, this, &PulseRing::step);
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
    step();
}

void PulseRing::step() {
    update();
    timer_.start(PulseSteps(look()).msToNextStep(phase(), duration_ * 1000));
}

double PulseRing::phase() const {
    const double beat = duration_ * 1000;
    return std::fmod(static_cast<double>(clock_.elapsed()), beat) / beat;
}

RingLook PulseRing::look() const {
    const QSize content = content_ ? content_->size() : QSize();
    return {qreal(std::max(content.width(), content.height())), kMaxScale, kLineWidth, false, Qt::white, kStartOpacity};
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

void PulseRing::paintEvent(QPaintEvent*) {
    // Not live: no ring at all.
    if (!content_ || !timer_.isActive()) return;
    QPainter painter(this);
    const QRectF content(content_->geometry().translated(-geometry().topLeft()));
    const RingLook ring = look();
    const PulseSteps steps(ring);
    paintRingStep(painter, ring, steps.stepAt(phase()), steps.steps(), content.center());
}

}  // namespace qv::design
