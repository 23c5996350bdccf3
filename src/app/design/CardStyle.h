#pragma once
// The card look every page is built from: a rounded panel with its fill,
// shadow, border and (in "space") a sheen and a corner marker.
//
//   ┌──▬▬▬────────────────┐   ▬ marker ("space" only), 20 in, 30 × 2
//   │ 17                  │
//   │19  content        19│   padding when inset
//   │ 16                  │
//   └─────────────────────┘   radius 16 space, 10 art, 15 others

#include <QFrame>
#include <QMargins>
#include <QRectF>

#include "app/design/Appearance.h"

class QPainter;

namespace qv::design {

struct CardStyle {
    static constexpr QMargins kInsetPadding{19, 17, 19, 16};  // left, top, right, bottom
    static constexpr qreal kShadowDrop = 1.0;

    static qreal radius(Appearance appearance);
    // Panels, rows and pills inside a card: 9 space, 7 art, 11 others.
    static qreal innerRadius(Appearance appearance);

    // Background (shadow, fill, sheen) and foreground (border, marker) are
    // split so that a card's content can sit between them.
    // `exposed`, when given, is all of the painter's device that is painted
    // (a paint event's area): one that lies between the straight edges of the
    // card and of its shadow is filled as plain rectangles, to the same pixels.
    static void paintBackground(QPainter& painter, const QRectF& rect, Appearance appearance, Scheme scheme,
                                const QRect& exposed = {});
    static void paintForeground(QPainter& painter, const QRectF& rect, Appearance appearance, Scheme scheme);
    // Both, for painted pieces without child widgets.
    static void paint(QPainter& painter, const QRectF& rect);
    // The card's own rectangle inside a widget: one point is kept free below
    // for the shadow.
    static QRectF cardRect(const QRectF& widgetRect);
};

// A card container: lay the content out in it (any layout); `inset` pads
// the content. With fillsRow the card takes its row's full height.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(bool inset = true, QWidget* parent = nullptr);

    bool inset() const { return inset_; }
    void setInset(bool inset);
    bool fillsRow() const { return fillsRow_; }
    void setFillsRow(bool fills);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyPadding();
    bool inset_;
    bool fillsRow_ = false;
};

}  // namespace qv::design
