#include "app/design/MotionModifiers.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TabularDigits.h"
#include "app/design/TextStyles.h"

namespace qv::design {
namespace {

constexpr double kLongestSeconds = 60;

// Clamped: a duration far out of range must not overflow the conversion.
int milliseconds(double seconds) {
    return static_cast<int>(std::lround(std::clamp(seconds, 0.0, kLongestSeconds) * 1000));
}

}  // namespace

QVLiveNumber::QVLiveNumber(QWidget* parent) : QWidget(parent), color_(titleInk()) {
    setAttribute(Qt::WA_TranslucentBackground);
    repaintOnAppearanceChange(this);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toReal();
        update();
    });
}

void QVLiveNumber::setFont(const QFont& font) {
    font_ = font;
    updateGeometry();
    update();
}

void QVLiveNumber::setColor(Color color) {
    color_ = color;
    update();
}

void QVLiveNumber::setValue(const QString& text, const QString& key, std::optional<double> toward) {
    const bool changed = key != key_;
    const double seconds = motion::animatedSeconds(duration_, SystemPrefs::instance().reduceMotion());
    if (changed && seconds > 0 && !text_.isEmpty()) {
        previousText_ = text_;
        direction_ = motion::rollDirection(number_, toward);
        animation_.stop();
        animation_.setDuration(milliseconds(seconds));
        progress_ = 0;
        animation_.start();
    } else if (changed) {
        animation_.stop();
        progress_ = 1;
    }
    key_ = key;
    text_ = text;
    number_ = toward;
    updateGeometry();
    update();
}

QSize QVLiveNumber::sizeHint() const {
    const QFontMetricsF metrics(font_);
    const qreal width = std::max(tabularAdvance(font_, text_), tabularAdvance(font_, previousText_));
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

void paintRollingText(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& from, const QString& to,
                      double progress, motion::RollDirection direction) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    const QColor ink = painter.pen().color();
    const qreal travel = box.height() * (direction == motion::RollDirection::Up ? 1 : -1);
    const auto draw = [&](const QString& text, qreal offset, qreal opacity) {
        QColor c = ink;
        c.setAlphaF(c.alphaF() * float(opacity));
        painter.setPen(c);
        drawTabularText(painter, box.translated(0, offset), align, text);
    };
    if (progress < 1) draw(from, -travel * progress, 1 - progress);
    draw(to, travel * (1 - std::min(progress, 1.0)), std::min(progress, 1.0));
    painter.restore();
}

void QVLiveNumber::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(color_.resolved());
    paintRollingText(painter, rect(), Qt::AlignLeft | Qt::AlignVCenter, previousText_, text_, progress_, direction_);
}

QVLiveMotion::QVLiveMotion(double duration, QObject* parent) : QObject(parent), duration_(duration) {
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        value_ = value.toDouble();
        emit valueChanged(value_);
    });
}

void QVLiveMotion::setTarget(double value, bool animate) {
    if (started_ && value == target_) return;
    target_ = value;
    const double seconds =
        animate && started_ ? motion::animatedSeconds(duration_, SystemPrefs::instance().reduceMotion()) : 0;
    started_ = true;
    animation_.stop();
    if (seconds <= 0) {
        value_ = value;
        emit valueChanged(value_);
        return;
    }
    animation_.setStartValue(value_);
    animation_.setEndValue(value);
    animation_.setDuration(milliseconds(seconds));
    animation_.start();
}

QVSwitchEffect::QVSwitchEffect(QWidget* content) : QObject(content), content_(content), effect_(content) {
    frames_.setInterval(motion::kFrameMs);
    connect(&frames_, &QTimer::timeout, this, &QVSwitchEffect::tick);
}

void QVSwitchEffect::setPage(const QString& page, const std::optional<QString>& car) {
    const motion::SwitchKey next =
        motion::switchKey(page.toStdString(), car ? std::optional<std::string>(car->toStdString()) : std::nullopt);
    const bool first = !key_;
    if (key_ == next) return;
    key_ = next;
    if (first) return;  // the first page is not a switch
    ++switches_;
    clock_.start();
    frames_.start();
    tick();
}

double QVSwitchEffect::opacity() const {
    if (!clock_.isValid()) return 1;
    const bool enabled = motion::switchEffectEnabled(SystemPrefs::instance().reduceMotion(), Environment::sceneActive(),
                                                     reduceTransparency_);
    return motion::switchOpacity(static_cast<double>(clock_.elapsed()) / 1000.0, enabled);
}

void QVSwitchEffect::tick() {
    const double value = opacity();
    const bool done = !clock_.isValid() || static_cast<double>(clock_.elapsed()) / 1000.0 >= motion::kSwitchSeconds;
    if (done || value >= 1)
        effect_.takeOff();
    else
        effect_.wear()->setOpacity(value);
    if (done) frames_.stop();
}

}  // namespace qv::design
