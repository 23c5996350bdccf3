#include "app/intro/IntroLayer.h"

namespace qv::app::pages {

IntroLayer::IntroLayer(Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IntroLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint_(painter, QRectF(rect()));
}

}  // namespace qv::app::pages
