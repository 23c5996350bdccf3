#pragma once
// A transparent child that paints over its parent's content along the
// parent's edge (a card's border, the hero outline): it covers the parent,
// stays above the other children and takes no input. It is shaped to the band
// it paints in, so that a repaint inside the parent (a pulsing dot, an opaque
// patch) never lies under a translucent widget and paints alone, not the
// window from the top down.

#include <QRegion>
#include <QWidget>
#include <functional>

namespace qv::design {

class EdgeOverlay : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    // Where the painter may paint within the overlay's rect, asked again on
    // each resize and change of appearance.
    using Reach = std::function<QRegion(const QRect&)>;
    EdgeOverlay(QWidget* parent, Painter painter, Reach reach);

    // The band of `width` inside the edge of a rounded `shape`.
    static QRegion band(const QRectF& shape, qreal radius, qreal width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    Painter painter_;
    Reach reach_;
};

}  // namespace qv::design
