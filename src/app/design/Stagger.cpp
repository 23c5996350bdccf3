#include "app/design/Stagger.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/design/SystemPrefs.h"

namespace qv::design {

void StaggerEffect::setLook(double opacity, double offset) {
    if (opacity == opacity_ && offset == offset_) return;
    opacity_ = opacity;
    offset_ = offset;
    update();
}

void StaggerEffect::draw(QPainter* painter) {
    if (opacity_ <= 0) return;
    QPoint origin;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &origin);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    painter->drawPixmap(QPointF(origin) + QPointF(0, offset_), picture);
    painter->restore();
}

Stagger::Stagger(QWidget* content, double delay, bool quick)
    : QObject(content), content_(content), effect_(content), delay_(delay), quick_(quick) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toDouble() * animation_.duration() / 1000.0); });
    connect(&animation_, &QAbstractAnimation::finished, this, [this] {
        progress_ = shown_ ? 1.0 : 0.0;
        apply(-1);
    });
    apply(-1);
}

double Stagger::opacity() const { return std::clamp(progress_, 0.0, 1.0); }

double Stagger::offset() const {
    return (1 - progress_) * motion::staggerOffset(quick_, SystemPrefs::instance().reduceMotion());
}

void Stagger::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    from_ = progress_;
    motion_ = motion::staggerMotion(delay_, quick_, SystemPrefs::instance().reduceMotion());
    const double total = motion_.delay + motion_.curve.seconds();
    animation_.stop();
    if (total <= 0 || !content_ || !content_->isVisible()) {
        progress_ = shown ? 1.0 : 0.0;
        return apply(-1);
    }
    animation_.setDuration(static_cast<int>(std::lround(total * 1000)));
    animation_.start();
}

// `seconds` since the change; negative: at rest where it is.
void Stagger::apply(double seconds) {
    if (seconds >= 0) {
        const double target = shown_ ? 1.0 : 0.0;
        const double along = seconds < motion_.delay ? 0 : motion_.curve.progress(seconds - motion_.delay);
        progress_ = from_ + (target - from_) * along;
    }
    // At rest and shown the block draws as itself, not through a picture.
    if (progress_ >= 1 && animation_.state() != QAbstractAnimation::Running)
        effect_.takeOff();
    else
        effect_.wear()->setLook(opacity(), offset());
}

}  // namespace qv::design
