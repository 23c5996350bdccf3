#pragma once
// The clock of an illustration's entrance: from `run` it ticks the elapsed
// seconds at the display's pace until the timeline's length, then stops. It
// only runs while its widget's motion gate is live; when the gate closes
// mid-run it jumps to the end, so nothing is left half-way and nothing keeps
// ticking once the entrance is over. A run asked for while the gate is shut
// (the page made active before its window shows) shows the end and plays
// once the gate opens, so the first look at a page still sees its entrance.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "app/design/Environment.h"

namespace qv::app::pages {

class IntroClock : public QObject {
    Q_OBJECT
public:
    using Tick = std::function<void(double seconds)>;

    IntroClock(QWidget* widget, double seconds, Tick tick, int frameMs = 16);

    // Starts from 0 (a running timeline starts over).
    void run();
    // Stops where it is, without a last tick.
    void halt();
    // Jumps to the end of a run in progress or waiting (the gallery's still pictures).
    void finish();
    bool running() const { return timer_.isActive(); }
    // A run waits for the gate to open.
    bool pending() const { return pending_; }
    double length() const { return seconds_; }

private:
    void step();

    design::MotionGate gate_;
    double seconds_;
    Tick tick_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    bool pending_ = false;
};

}  // namespace qv::app::pages
