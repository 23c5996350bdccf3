#pragma once
// A transparent child that paints over its parent's content (a card's
// border, the hero outline): it covers the parent, stays above the other
// children and takes no input.

#include <QWidget>
#include <functional>

namespace qv::design {

class EdgeOverlay : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    EdgeOverlay(QWidget* parent, Painter painter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

}  // namespace qv::design
