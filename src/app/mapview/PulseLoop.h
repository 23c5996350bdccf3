#pragma once
// A looping pulse value (the badge's breath, the car's ring) stepped by a
// timer. Each step repaints whatever lies under the piece it moves, so a
// loop given a visible step (`setVisibleStep`) takes its next frame only
// when the value will have moved by that much, and never sooner than a
// thirtieth of a second: a slow breath near its turns asks for few frames.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariantAnimation>
#include <vector>

namespace qv::design {

class PulseLoop : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 33;

    explicit PulseLoop(QObject* parent = nullptr);

    // The shape of one loop: start, key and end values, duration, easing.
    QVariantAnimation& curve() { return curve_; }
    // The smallest change of the value worth a frame; 0: a frame every kFrameMs.
    void setVisibleStep(double step) { visibleStep_ = step; }
    void start();
    void stop();
    bool running() const { return live_; }
    // The wait before the next frame (tests).
    int frameIntervalMs() const { return timer_.interval(); }
    // Tests: one frame now, as the timer would give it.
    void stepForTesting() { step(); }

signals:
    void valueChanged(double value);

private:
    void step();
    double valueAt(int ms);
    int msToVisibleChange(int from, double value);

    QVariantAnimation curve_;
    QTimer timer_;
    QElapsedTimer clock_;
    double visibleStep_ = 0;
    bool live_ = false;
    std::vector<double> samples_;  // the curve every kSampleMs, made at start
};

}  // namespace qv::design
