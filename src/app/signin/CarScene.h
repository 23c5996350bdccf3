#pragma once
// The small animated picture of the brand panel: a car on a lit floor under
// a dusk sky. A new scene's car glides in from the right while it fades in;
// a calm scene (reduce motion, or the intro's gentle-motion choice) shows
// the car in place from the first frame.
//
//   ╭──────────────────────────────────╮  sky gradient, radius 24
//   │          .· glow ·.              │  cyan glow, 0.8 W × 0.48 H
//   │      ╭──────car──────╮           │  car frame k·W wide (cut by the clip)
//   │   (  ──── floor ring ────  )     │  0.9 W × 0.35 H, 0.27 H down
//   ╰──────────────────────────────────╯

#include <QVariantAnimation>
#include <QWidget>

class QPainter;

namespace qv::app::pages {

class CarScene : public QWidget {
    Q_OBJECT
public:
    CarScene(bool expanded, bool calm, QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    bool expanded() const { return expanded_; }
    bool calm() const { return calm_; }
    bool arrived() const { return arrived_; }
    // 0 away (24 points to the right, transparent) … 1 in place.
    qreal arrival() const;

    // The car artwork on its 720 × 405 grid, fitted into `frame`.
    static void paintCar(QPainter& painter, const QRectF& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool expanded_;
    bool calm_;
    bool arrived_ = false;
    QVariantAnimation entrance_;
};

}  // namespace qv::app::pages
