#pragma once
// A looping pulse value (the badge's breath, the car's ring) stepped by a
// timer at most 30 times a second. Each step repaints whatever lies under the
// translucent piece it moves, and a slow pulse looks the same at 30 frames as
// at 60, so the loop asks for half the frames an animation would.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariantAnimation>

namespace qv::design {

class PulseLoop : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 33;

    explicit PulseLoop(QObject* parent = nullptr);

    // The shape of one loop: start, key and end values, duration, easing.
    QVariantAnimation& curve() { return curve_; }
    void start();
    void stop();
    bool running() const { return timer_.isActive(); }
    int frameIntervalMs() const { return timer_.interval(); }
    // Tests: one frame now, as the timer would give it.
    void stepForTesting() { step(); }

signals:
    void valueChanged(double value);

private:
    void step();

    QVariantAnimation curve_;
    QTimer timer_;
    QElapsedTimer clock_;
};

}  // namespace qv::design
