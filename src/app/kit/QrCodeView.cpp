#include "app/kit/QrCodeView.h"

#include <QPainter>
#include <algorithm>

#include "app/design/Palette.h"

namespace qv::design {

namespace {
constexpr int kQuietModules = 4;
constexpr int kSide = 232;
constexpr qreal kPaperRadius = 10;
}  // namespace

QrCodeView::QrCodeView(QrCode code, QWidget* parent) : QWidget(parent), code_(std::move(code)) {
    setFixedSize(kSide, kSide);
    setAccessibleName(QStringLiteral("QR code"));
}

QSize QrCodeView::sizeHint() const { return {kSide, kSide}; }

void QrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pureWhite());
    painter.drawRoundedRect(rect(), kPaperRadius, kPaperRadius);
    if (code_.empty()) return;

    const int modules = code_.size + 2 * kQuietModules;
    const int module = std::max(1, std::min(width(), height()) / modules);
    const int side = module * code_.size;
    const QPoint origin((width() - side) / 2, (height() - side) / 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(pureBlack());
    for (int y = 0; y < code_.size; ++y)
        for (int x = 0; x < code_.size; ++x)
            if (code_.at(x, y)) painter.drawRect(origin.x() + x * module, origin.y() + y * module, module, module);
}

}  // namespace qv::design
