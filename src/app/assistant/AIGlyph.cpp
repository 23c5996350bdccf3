#include "app/assistant/AIGlyph.h"

#include <QPainter>
#include <cmath>

#include "app/design/Icons.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages::assistant {

AIGlyph::AIGlyph(qreal size, std::function<design::Color()> ink, QWidget* parent)
    : QWidget(parent), size_(size), ink_(std::move(ink)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    design::repaintOnAppearanceChange(this);
}

qreal AIGlyph::side(qreal size) { return design::Icons::sideForFontSize(size); }

QSize AIGlyph::sizeHint() const {
    const int s = static_cast<int>(std::ceil(side(size_)));
    return {s, s};
}

void AIGlyph::paint(QPainter& painter, const QRectF& rect, const QColor& ink) {
    design::Icons::paint(painter, rect, QStringLiteral("sparkles"), ink);
}

void AIGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, rect(), ink_ ? QColor(ink_()) : palette().windowText().color());
}

}  // namespace qv::app::pages::assistant
