#include "app/intro/IntroDots.h"

#include <QPainter>

#include "app/design/Motion.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroPaging.h"
#include "app/intro/IntroTexts.h"

namespace qv::app::pages {

namespace {
constexpr qreal kDotsDot = 7;
constexpr qreal kCurrent = 20;
constexpr qreal kDotsGap = 7;
constexpr double kOtherOpacity = 0.4;
constexpr int kSlideMs = 300;
}  // namespace

IntroDots::IntroDots(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(introDotsLabel(0));
    motion_.setStartValue(0.0);
    motion_.setEndValue(1.0);
    motion_.setDuration(kSlideMs);
    motion_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
    design::repaintOnAppearanceChange(this);
}

void IntroDots::setIndex(int index, bool animated) {
    if (index == index_) return;
    from_ = index_;
    index_ = index;
    setAccessibleName(introDotsLabel(index));
    motion_.stop();
    progress_ = 1;
    if (animated) motion_.start();
    update();
}

QSize IntroDots::sizeHint() const {
    return {int(kCurrent + (kIntroPageCount - 1) * (kDotsDot + kDotsGap)), int(kDotsDot)};
}

void IntroDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal total = kCurrent + (kIntroPageCount - 1) * (kDotsDot + kDotsGap);
    qreal x = (width() - total) / 2;
    const qreal y = (height() - kDotsDot) / 2;
    for (int i = 0; i < kIntroPageCount; ++i) {
        // Each dot's share of the long capsule, moving from the old page to the new.
        double share = 0;
        if (i == index_) share = progress_;
        if (i == from_ && from_ != index_) share = 1 - progress_;
        const qreal w = kDotsDot + (kCurrent - kDotsDot) * share;
        QColor fill = design::motion::mix(
            design::intro::ink(),
            [] {
                QColor other = design::intro::dot();
                other.setAlphaF(other.alphaF() * kOtherOpacity);
                return other;
            }(),
            share);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(x, y, w, kDotsDot), kDotsDot / 2, kDotsDot / 2);
        x += w + kDotsGap;
    }
}

}  // namespace qv::app::pages
