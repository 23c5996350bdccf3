#include "app/assistant/LeavingPicture.h"

#include <QPainter>

namespace qv::app::pages::assistant {

LeavingPicture::LeavingPicture(QPixmap picture, int milliseconds, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    fade_.setStartValue(1.0);
    fade_.setEndValue(0.0);
    fade_.setDuration(milliseconds);
    fade_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toDouble();
        update();
    });
    connect(&fade_, &QAbstractAnimation::finished, this, &LeavingPicture::finish);
    fade_.start();
}

void LeavingPicture::finish() {
    fade_.stop();
    opacity_ = 0;
    hide();
    deleteLater();
}

QSize LeavingPicture::sizeHint() const { return picture_.deviceIndependentSize().toSize(); }

void LeavingPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.drawPixmap(QPointF(0, 0), picture_);
}

}  // namespace qv::app::pages::assistant
