#include "app/settings/SeverityHighlight.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"

namespace qv::app::pages::settings {
namespace {

constexpr int kSeverityOutset = 4;
constexpr qreal kSeverityBorderWidth = 4;
constexpr qreal kSeverityRadius = 8;
constexpr double kSeverityBorderAlpha = 0.5;
constexpr double kSeverityFadeSeconds = 0.35;
constexpr int kSeverityHoldMs = 1200;

}  // namespace

SeverityHighlight::SeverityHighlight(QWidget* content, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSeverityOutset, kSeverityOutset, kSeverityOutset, kSeverityOutset);
    layout->addWidget(content);
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toDouble();
        update();
    });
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
