#pragma once
// The outline of a car seat (back rest and cushion) on a 24-unit grid
// scaled by the widget's width; the page sets its size and colour.
//
//        ╭────╮        back rest  (7, 3.5) 8 × 10.5
//        │    │
//        ╰────╯
//     ╭──────────╮     cushion    (5.5, 14.5) 13 × 6
//     ╰──────────╯

#include <QColor>
#include <QWidget>

class QPainter;

namespace qv::design {

class SeatGlyph : public QWidget {
    Q_OBJECT
public:
    explicit SeatGlyph(QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QSize sizeHint() const override { return {24, 24}; }

    static qreal unit(qreal width) { return width / 24; }
    static qreal lineWidth(qreal width) { return 1.7 * unit(width); }
    static void paint(QPainter& painter, qreal width, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace qv::design
