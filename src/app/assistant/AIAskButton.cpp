#include "app/assistant/AIAskButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/assistant/AIGlyph.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/assistant/AssistantType.h"

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kLeading = 14;
constexpr qreal kTrailing = 18;
constexpr qreal kVertical = 12;
constexpr qreal kAskGap = 8;
constexpr qreal kFocusRing = 2;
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

QSize AIAskButton::sizeHint() const {
    const QSizeF capsule = capsuleSize();
    return {static_cast<int>(capsule.width()), static_cast<int>(capsule.height())};
}

QRectF AIAskButton::capsule() const { return QRectF(rect()); }

QPainterPath AIAskButton::shape() const {
    const QRectF pill = capsule();
    QPainterPath path;
    path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    return path;
}

bool AIAskButton::hitButton(const QPoint& pos) const { return shape().contains(pos); }

void AIAskButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // The pointer beside the rounded ends reaches what lies under the pill.
    // The mask keeps a pixel more than the shape, for its smoothed edge.
    const QRectF pill = capsule().adjusted(-1, -1, 1, 1);
    QPainterPath edge;
    edge.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    setMask(QRegion(edge.toFillPolygon().toPolygon()));
}

void AIAskButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = capsule();
    const qreal radius = shape.height() / 2;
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
        // Inside the edge: the pill has no room around it to draw in.
        const qreal inset = kFocusRing / 2;
        painter.setPen(QPen(QColor(design::accent()), kFocusRing));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    }
}

}  // namespace qv::app::pages::assistant
