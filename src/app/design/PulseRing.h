#pragma once
// An expanding, fading ring around a small indicator (a status dot, a live
// badge), once per pulse, while motion is live and for a hold after the last
// new reading (`renew`): a dot with nothing new to tell rests.
//
//        .-----.
//      /  .---.  \     ring: from the content's size to 2.4 times,
//     |  ( dot )  |    white, 0.6 → 0 opacity, line width 2
//      \  '---'  /
//        '-----'
//
// The ring is an overlay widget on the content's parent, kept centred on
// the content and large enough for the full ring; it takes no input. It is
// repainted only when it has moved by a visible step (PulseSteps.h).

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/design/Environment.h"
#include "app/design/PulseSteps.h"

namespace qv::design {

class PulseRing : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMaxScale = 2.4;
    static constexpr qreal kLineWidth = 2;

    // Attaches a ring to `content` (which must have a parent widget).
    PulseRing(QWidget* content, double period);

    void setPeriod(double period);
    // A new reading arrived: pulse for a while longer.
    void renew() { motion_.renew(); }
    AmbientHold& motion() { return motion_; }
    double duration() const { return duration_; }
    bool running() const { return timer_.isActive(); }
    // Pulses started since the ring was created (restarts count too).
    int starts() const { return starts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void setLive(bool live);
    void start();
    // Repaints and waits for the next visible step.
    void step();
    RingLook look() const;
    // Where the beat stands now, 0 … 1.
    double phase() const;

    QPointer<QWidget> content_;
    double duration_;
    AmbientHold motion_;
    QTimer timer_;
    QElapsedTimer clock_;
    int starts_ = 0;
};

}  // namespace qv::design
