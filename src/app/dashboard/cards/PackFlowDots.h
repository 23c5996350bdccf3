#pragma once
// The pack card's flow strip: three dots that run in the direction of the
// flow while the card is on screen, its page active, the window in front and
// motion not reduced; still dots otherwise. Each frame repaints the strip
// alone, at most 20 times a second, and none come while the strip is
// scrolled out of sight.

#include <QWidget>

#include "app/design/Environment.h"
#include "app/design/SightedFrames.h"

namespace qv::app::pages {

class PackFlowDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 6;

    explicit PackFlowDots(QWidget* parent = nullptr);
    void setDirection(int direction);
    int direction() const { return direction_; }
    // The dots move (tests and the gallery ask).
    bool running() const { return frames_->wanted(); }
    // Where the dots stand, for a still picture (the gallery).
    void setClockForTesting(double seconds);

    QSize sizeHint() const override { return {60, kHeight}; }
    QSize minimumSizeHint() const override { return {24, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    double now() const;

    int direction_ = 0;
    double seconds_ = 0;  // of the last frame drawn: a paused strip stays there
    design::MotionGate gate_;
    design::SightedFrames* frames_;
};

}  // namespace qv::app::pages
