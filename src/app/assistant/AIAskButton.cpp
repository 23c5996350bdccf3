#include "app/assistant/AIAskButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/assistant/AIGlyph.h"
#include "app/design/Palette.h"
#include "app/design/SoftShadow.h"
#include "app/design/TextStyles.h"
#include "app/design/assistant/AssistantType.h"

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kLeading = 14;
constexpr qreal kTrailing = 18;
constexpr qreal kVertical = 12;
constexpr qreal kAskGap = 8;
constexpr qreal kAskShadowOpacity = 0.22;
constexpr qreal kAskShadowBlur = 14;
constexpr qreal kAskShadowDrop = 8;
const QString kName = QStringLiteral("Ohmie");

QSizeF capsuleSize() {
    const design::TextStyle style = design::assistant::askButtonName();
    const QFontMetricsF metrics(style.spacedFont());
    const qreal glyph = AIGlyph::side(design::assistant::askGlyphSize());
    const qreal w = kLeading + glyph + kAskGap + style.advance(kName) + kTrailing;
    const qreal h = kVertical * 2 + std::max(glyph, metrics.height());
    return {std::ceil(w), std::ceil(h)};
}
}  // namespace

AIAskButton::AIAskButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Ask the AI about this page"));
    setAccessibleName(kName);
    setFocusPolicy(Qt::TabFocus);
    design::restyleOnAppearanceChange(this, [this] {
        updateGeometry();
        update();
    });
}

QMargins AIAskButton::shadowRoom() {
    const int blur = static_cast<int>(kAskShadowBlur);
    return {blur, blur, blur, blur + static_cast<int>(kAskShadowDrop)};
}

QSize AIAskButton::sizeHint() const {
    const QSizeF capsule = capsuleSize();
    const QMargins room = shadowRoom();
    return {static_cast<int>(capsule.width()) + room.left() + room.right(),
            static_cast<int>(capsule.height()) + room.top() + room.bottom()};
}

QRectF AIAskButton::capsule() const {
    const QMargins room = shadowRoom();
    return QRectF(room.left(), room.top(), width() - room.left() - room.right(), height() - room.top() - room.bottom());
}

bool AIAskButton::hitButton(const QPoint& pos) const {
    const QRectF shape = capsule();
    QPainterPath path;
    path.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    return path.contains(pos);
}

void AIAskButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = capsule();
    const qreal radius = shape.height() / 2;
    design::SoftShadow{design::pureBlack(qRound(kAskShadowOpacity * 255)), kAskShadowBlur, QPointF(0, kAskShadowDrop)}
        .paint(painter, shape, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::titleInk()));
    painter.drawRoundedRect(shape, radius, radius);

    const QColor ink = design::pageSurface();
    const qreal glyph = AIGlyph::side(design::assistant::askGlyphSize());
    const QRectF glyphRect(shape.left() + kLeading, shape.center().y() - glyph / 2, glyph, glyph);
    AIGlyph::paint(painter, glyphRect, ink);

    const design::TextStyle style = design::assistant::askButtonName();
    painter.setFont(style.spacedFont());
    painter.setPen(ink);
    const QRectF text(glyphRect.right() + kAskGap, shape.top(), shape.right() - kTrailing - glyphRect.right() - kAskGap,
                      shape.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, style.apply(kName));
    if (hasFocus()) {
        painter.setPen(QPen(QColor(design::accent()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }
}

}  // namespace qv::app::pages::assistant
