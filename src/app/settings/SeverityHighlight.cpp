#include "app/settings/SeverityHighlight.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"

namespace qv::app::pages::settings {
namespace {

constexpr qreal kSeverityBorderWidth = 4;
constexpr qreal kSeverityRadius = 8;
constexpr double kSeverityBorderAlpha = 0.5;
constexpr double kSeverityFadeSeconds = 0.35;
constexpr int kSeverityHoldMs = 1200;

}  // namespace

SeverityHighlight::SeverityHighlight(QWidget* target, QWidget* parent) : QWidget(parent), target_(target) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    target->installEventFilter(this);
    follow();
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toDouble();
        update();
    });
}

bool SeverityHighlight::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                               event->type() == QEvent::Show || event->type() == QEvent::Hide))
        follow();
    return QWidget::eventFilter(watched, event);
}

void SeverityHighlight::follow() {
    if (!target_) return;
    setGeometry(target_->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset));
    setVisible(target_->isVisibleTo(parentWidget()));
    raise();
}

void SeverityHighlight::flash() {
    const int generation = ++generation_;
    fadeTo(true);
    QTimer::singleShot(kSeverityHoldMs, this, [this, generation] {
        if (generation == generation_) fadeTo(false);
    });
}

void SeverityHighlight::fadeTo(bool on) {
    flashing_ = on;
    const double target = on ? 1.0 : 0.0;
    const double seconds =
        design::motion::animatedSeconds(kSeverityFadeSeconds, design::SystemPrefs::instance().reduceMotion());
    fade_.stop();
    if (seconds <= 0) {
        opacity_ = target;
        update();
        return;
    }
    fade_.setStartValue(opacity_);
    fade_.setEndValue(target);
    fade_.setDuration(static_cast<int>(seconds * 1000));
    fade_.start();
}

void SeverityHighlight::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(design::paletteAmber().resolved());
    QColor color = pen.color();
    color.setAlphaF(static_cast<float>(kSeverityBorderAlpha * opacity_));
    pen.setColor(color);
    pen.setWidthF(kSeverityBorderWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = kSeverityBorderWidth / 2;  // the stroke lies inside the edge
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kSeverityRadius, kSeverityRadius);
}

}  // namespace qv::app::pages::settings
