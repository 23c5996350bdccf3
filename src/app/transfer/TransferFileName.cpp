#include "app/transfer/TransferFileName.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/TransferColors.h"
#include "app/transfer/TransferMotion.h"

namespace qv::app::pages::transfer {

TransferFileName::TransferFileName(const QString& name, qreal size, QWidget* parent)
    : QWidget(parent), name_(name), size_(size) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(name);
}

// Read at every use, so the face follows an appearance change.
QFont TransferFileName::fontAt(double scale) const {
    return design::themedFont(design::FontDesign::Monospaced, size_ * scale, QFont::Bold);
}

double TransferFileName::scale() const {
    return motion::fitScale(QFontMetricsF(fontAt(1)).horizontalAdvance(name_), width());
}

QString TransferFileName::shownText() const {
    return QFontMetricsF(fontAt(scale())).elidedText(name_, Qt::ElideRight, width());
}

QSize TransferFileName::sizeHint() const {
    const QFontMetricsF metrics(fontAt(1));
    return {int(std::ceil(metrics.horizontalAdvance(name_))), int(std::ceil(metrics.height()))};
}

QSize TransferFileName::minimumSizeHint() const { return {0, sizeHint().height()}; }

void TransferFileName::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(fontAt(scale()));
    painter.setPen(QColor(design::transfer::primaryText()));
    painter.drawText(rect(), Qt::AlignCenter, shownText());
}

}  // namespace qv::app::pages::transfer
