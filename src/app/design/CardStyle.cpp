#include "app/design/CardStyle.h"

#include <QEvent>
#include <QLayout>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "app/design/Colors.h"
#include "app/design/EdgeOverlay.h"
#include "app/design/GridPicture.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::design {
namespace {
constexpr qreal kSpaceRadius = 16;
constexpr qreal kArtRadius = 10;
constexpr qreal kStandardRadius = 15;
constexpr qreal kBorderWidth = 1;
constexpr qreal kMarkerInset = 20;
constexpr QSizeF kMarkerSize{30, 2};
// How far in from the edge the border and the marker paint, antialiasing included.
constexpr qreal kForegroundBand = kMarkerSize.height() + 1;
constexpr double kMarkerOpacity = 0.65;

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QColor shadowColor(Appearance appearance, Scheme scheme) {
    if (appearance == Appearance::Art) return Qt::transparent;
    if (scheme == Scheme::Dark) return QColor(0, 0, 0, 128);
    return hexColor("#0a0a09", 0.045).light();
}

// The pixels an opaque fill of `rect` covers wholly, on a pixel grid that the
// painter moves by whole pixels only: what is drawn there beneath the fill
// never shows. Empty where that cannot be told (a scaled painter, a painter
// that records instead of drawing).
QRegion hiddenUnderFill(const QPainter& painter, const QRectF& rect, qreal radius) {
    if (!drawsOnWholePixels(painter)) return {};
    // Between its rounded corners the edges are straight: the pixels inside
    // them, across and down.
    const auto band = [](qreal left, qreal top, qreal right, qreal bottom) {
        const int x = int(std::ceil(left)), y = int(std::ceil(top));
        return QRect(x, y, std::max(0, int(std::floor(right)) - x), std::max(0, int(std::floor(bottom)) - y));
    };
    QRegion hidden(band(rect.left(), rect.top() + radius, rect.right(), rect.bottom() - radius));
    hidden += band(rect.left() + radius, rect.top(), rect.right() - radius, rect.bottom());
    return hidden;
}

Color borderColor(Appearance appearance) {
    if (appearance == Appearance::Space) return hexColor("#bfdaff", 0.16);
    if (appearance == Appearance::Art) return hexColor("#141414", 0.12);
    return dynamicColor("#0a0a09", "#fafaf8", 0.055, 0.055);
}
}  // namespace

qreal CardStyle::innerRadius(Appearance appearance) {
    return appearance == Appearance::Space ? 9 : appearance == Appearance::Art ? 7 : 11;
}

qreal CardStyle::radius(Appearance appearance) {
    switch (appearance) {
        case Appearance::Space:
            return kSpaceRadius;
        case Appearance::Art:
            return kArtRadius;
        default:
            return kStandardRadius;
    }
}

QRectF CardStyle::cardRect(const QRectF& widgetRect) { return widgetRect.adjusted(0, 0, 0, -kShadowDrop); }

void CardStyle::paintBackground(QPainter& painter, const QRectF& rect, Appearance appearance, Scheme scheme,
                                const QRect& exposed) {
    const qreal r = radius(appearance);
    const QColor fill = cardFill().resolve(scheme);
    QColor shadow = shadowColor(appearance, scheme);
    const auto sheen = [&] {
        QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
        gradient.setColorAt(0, hexColor("#263e60", 0.38).light());
        gradient.setColorAt(1, Qt::transparent);
        return gradient;
    };
    // A small repaint inside the card (a pulse's frame): every layer covers
    // it wholly, so each is a plain fill there.
    if (!exposed.isEmpty() && (QRegion(exposed) - (hiddenUnderFill(painter, rect, r) &
                                                   hiddenUnderFill(painter, rect.translated(0, kShadowDrop), r)))
                                  .isEmpty()) {
        if (shadow.alpha() > 0 && fill.alpha() < 255) {
            painter.fillRect(exposed, shadow);
            shadow.setAlphaF(shadow.alphaF() / 2);
            painter.fillRect(exposed, shadow);
        }
        painter.fillRect(exposed, fill);
        if (appearance == Appearance::Space) painter.fillRect(exposed, QBrush(sheen()));
        return;
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Shadow: the same shape one point lower, softened by a half-strength rim.
    // An opaque card hides most of it: that part, the whole card but its
    // edges on a large one, is left undrawn.
    if (shadow.alpha() > 0) {
        painter.save();
        if (fill.alpha() == 255) {
            if (const QRegion hidden = hiddenUnderFill(painter, rect, r); !hidden.isEmpty()) {
                const QRect reach = rect.adjusted(-1, -1, 1, kShadowDrop + 1).toAlignedRect();
                painter.setClipRegion(QRegion(reach) - hidden, Qt::IntersectClip);
            }
        }
        painter.setBrush(shadow);
        painter.drawPath(roundedPath(rect.translated(0, kShadowDrop), r));
        shadow.setAlphaF(shadow.alphaF() / 2);
        painter.setBrush(shadow);
        painter.drawPath(roundedPath(rect.translated(0, kShadowDrop).adjusted(-0.5, -0.5, 0.5, 0.5), r + 0.5));
        painter.restore();
    }

    painter.setBrush(fill);
    painter.drawPath(roundedPath(rect, r));

    if (appearance == Appearance::Space) {
        painter.setBrush(sheen());
        painter.drawPath(roundedPath(rect, r));
    }
    painter.restore();
}

void CardStyle::paintForeground(QPainter& painter, const QRectF& rect, Appearance appearance, Scheme scheme) {
    const qreal r = radius(appearance);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Stroked inside the edge.
    const qreal half = kBorderWidth / 2;
    painter.setPen(QPen(borderColor(appearance).resolve(scheme), kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedPath(rect.adjusted(half, half, -half, -half), r - half));

    if (appearance == Appearance::Space) {
        const QRectF marker(rect.left() + kMarkerInset, rect.top(), kMarkerSize.width(), kMarkerSize.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(themedColor(appearance, "#f2761b", Color(), kMarkerOpacity).resolve(scheme));
        painter.drawRoundedRect(marker, marker.height() / 2, marker.height() / 2);
    }
    painter.restore();
}

void CardStyle::paint(QPainter& painter, const QRectF& rect) {
    const Appearance appearance = currentAppearance();
    const Scheme scheme = schemeFor(appearance);
    paintBackground(painter, rect, appearance, scheme);
    paintForeground(painter, rect, appearance, scheme);
}

Card::Card(bool inset, QWidget* parent) : QFrame(parent), inset_(inset) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The border and the marker lie over the content.
    new EdgeOverlay(
        this,
        [](QPainter& painter, const QRectF& rect) {
            const Appearance appearance = currentAppearance();
            CardStyle::paintForeground(painter, CardStyle::cardRect(rect), appearance, schemeFor(appearance));
        },
        [](const QRect& rect) {
            return EdgeOverlay::band(CardStyle::cardRect(QRectF(rect)), CardStyle::radius(currentAppearance()),
                                     kForegroundBand);
        });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    applyPadding();
    repaintOnAppearanceChange(this);
}

void Card::setInset(bool inset) {
    inset_ = inset;
    applyPadding();
}

void Card::setFillsRow(bool fills) {
    fillsRow_ = fills;
    updateGeometry();
}

void Card::applyPadding() {
    const auto drop = static_cast<int>(CardStyle::kShadowDrop);
    setContentsMargins(inset_ ? CardStyle::kInsetPadding + QMargins(0, 0, 0, drop) : QMargins(0, 0, 0, drop));
}

bool Card::event(QEvent* event) {
    const bool handled = QFrame::event(event);
    // The frame underneath sets its own (empty) margins over ours when it is
    // polished, moved to another parent or restyled.
    const auto type = event->type();
    if (type == QEvent::Polish || type == QEvent::ParentChange || type == QEvent::StyleChange) applyPadding();
    // The layout has just filled the card; when the card is taller than its
    // content (it fills its row), the content goes back to the top.
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) && layout()) {
        const QRect area = contentsRect();
        const int wanted =
            layout()->hasHeightForWidth() ? layout()->heightForWidth(area.width()) : layout()->sizeHint().height();
        if (wanted < area.height()) layout()->setGeometry(QRect(area.topLeft(), QSize(area.width(), wanted)));
    }
    return handled;
}

void Card::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const Appearance appearance = currentAppearance();
    CardStyle::paintBackground(painter, CardStyle::cardRect(QRectF(rect())), appearance, schemeFor(appearance),
                               event->region().boundingRect());
}

}  // namespace qv::design
