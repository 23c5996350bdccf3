#include "app/design/Reveal.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>

#include "app/design/SystemPrefs.h"

namespace qv::design {

Reveal::Reveal(QWidget* content, Entry entry, QWidget* parent)
    : QWidget(parent), content_(content), entry_(entry), fade_(content) {
    content_->setParent(this);
    content_->installEventFilter(this);
    setSizePolicy(content_->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double t = value.toDouble() * curve_.seconds();
        const double target = shown_ ? 1.0 : 0.0;
        setOpenness(from_ + (target - from_) * curve_.progress(t));
    });
    connect(&animation_, &QAbstractAnimation::finished, this, [this] { setOpenness(shown_ ? 1.0 : 0.0); });
}

void Reveal::setShown(bool shown, motion::Curve curve) {
    if (shown == shown_) return;  // already there, or on its way
    const double seconds = motion::animatedSeconds(curve.seconds(), SystemPrefs::instance().reduceMotion());
    // Without a window on screen there is nothing to watch move.
    if (seconds <= 0 || !window()->isVisible()) return setShownAtOnce(shown);
    shown_ = shown;
    curve_ = curve;
    from_ = openness_;
    if (shown) setVisible(true);
    animation_.stop();
    animation_.setDuration(static_cast<int>(std::lround(seconds * 1000)));
    animation_.start();
}

void Reveal::setShownAtOnce(bool shown) {
    animation_.stop();
    shown_ = shown;
    setOpenness(shown ? 1.0 : 0.0);
}

void Reveal::setOpenness(double openness) {
    openness_ = openness;
    const double opacity = std::clamp(openness, 0.0, 1.0);
    if (opacity < 1.0)
        fade_.wear()->setOpacity(opacity);
    else
        fade_.takeOff();
    // Closed and staying closed: no room, no spacing around it.
    setVisible(shown_ || openness_ > 0);
    updateGeometry();
    placeContent();
}

int Reveal::contentHeight(int width) const {
    if (content_->hasHeightForWidth()) return content_->heightForWidth(width);
    return content_->sizeHint().height();
}

int Reveal::heightForWidth(int width) const {
    return std::max(0, static_cast<int>(std::lround(contentHeight(width) * openness_)));
}

int Reveal::currentHeight() const { return isHidden() ? 0 : heightForWidth(width()); }

QSize Reveal::sizeHint() const {
    const QSize content = content_->sizeHint();
    return {content.width(), heightForWidth(content.width())};
}

QSize Reveal::minimumSizeHint() const {
    return {content_->minimumSizeHint().width(), heightForWidth(std::max(1, width()))};
}

void Reveal::placeContent() {
    const int full = contentHeight(width());
    const int top = entry_ == Entry::FadeFromTop ? -static_cast<int>(std::lround(full * (1 - openness_))) : 0;
    content_->setGeometry(0, std::min(0, top), width(), full);
}

void Reveal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
}

bool Reveal::eventFilter(QObject* watched, QEvent* event) {
    // The content's own size changed (a label wrapped anew): take its new height.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeContent();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qv::design
