#pragma once
// The welcome page's backdrop: a road in perspective, faint lane lines from
// a vanishing point and cross lines marching from the horizon, faded out at
// the top and the bottom. It moves at most 30 times a second, only while its
// page is in view, the window is active and motion is not gentle, and, like
// all ambient motion, only for a while after the page came into view: then
// it rests on its still frame.
//
//            · vanishing point (0.5 w, 0.35 h)
//          / | \          lane lines to ((0.5 + 0.34 k) w, h), k = −3 … 3
//        /───┼───\        cross line i at y0 + 0.65 h p², p = frac(i/9 + 0.1 t)
//      /─────┼─────\      nearer, wider: w p² each side of the middle

#include <QWidget>

#include "app/design/Environment.h"

namespace qv::app::pages {

class IntroRoad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 34;  // under 30 frames a second

    explicit IntroRoad(QWidget* parent = nullptr);

    // The page came into view (true) or was left.
    void setActive(bool active);
    bool moving() const;
    // The gallery and tests: the road drawn at this time, and held there.
    void holdAt(double seconds);

    // A cross line's place on the road (0 at the horizon … 1 at the bottom).
    static double crossLinePlace(int line, double seconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double now() const;

    design::AmbientHold hold_;
    QTimer frames_;
    bool active_ = false;
    std::optional<double> heldAt_;
};

}  // namespace qv::app::pages
