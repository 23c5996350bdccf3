#pragma once
// A looping pulse value (the badge's breath, the car's ring). Each step
// repaints whatever lies under the piece it moves, and every repaint costs
// a pass of the window, however small, so loops take their frames on one
// shared beat, ten a second: pulses on screen together step in the same
// wake and share its repaint, a frame coming a beat late rather than alone. A loop given a visible step
// (`setVisibleStep`) skips the beats on which its value would not have moved by that much: a slow breath near its turns
// asks for few frames.

#include <QObject>
#include <QVariantAnimation>
#include <vector>

namespace qv::design {

class PulseLoop : public QObject {
    Q_OBJECT
public:
    static constexpr double kBeatMs = 1000.0 / 10;

    explicit PulseLoop(QObject* parent = nullptr);
    ~PulseLoop() override;

    // The shape of one loop: start, key and end values, duration, easing.
    QVariantAnimation& curve() { return curve_; }
    // The smallest change of the value worth a frame; 0: a frame every beat.
    void setVisibleStep(double step) { visibleStep_ = step; }
    void start();
    void stop();
    bool running() const { return live_; }
    // The wait between the frame just taken and the next one (tests).
    int frameIntervalMs() const;
    // The beat the last frame was taken on, counted on the shared clock (tests).
    qint64 frameBeat() const { return frameBeat_; }
    // Tests: the frame the loop waits for, now rather than on its beat.
    void stepForTesting();
    // How often the shared beat has woken to step loops (tests).
    static qint64 beatWakesForTesting();

signals:
    void valueChanged(double value);

private:
    friend class PulseBeat;
    void stepAt(qint64 beat, double loopMs);
    double valueAt(int ms);
    double msToVisibleChange(int from, double value);

    QVariantAnimation curve_;
    double visibleStep_ = 0;
    bool live_ = false;
    qint64 originBeat_ = 0;  // the loop's time starts on this beat
    qint64 frameBeat_ = 0;
    qint64 dueBeat_ = 0;
    std::vector<double> samples_;  // the curve every kSampleMs, made at start
};

}  // namespace qv::design
