#pragma once
// A pulse ring drawn in visible steps. The ring grows and fades along an
// ease-out curve, so it changes fast at the start of a beat and hardly at all
// near its end: rather than a frame every few milliseconds, it is drawn when
// it has moved by a step the eye can tell (a pixel and a half of radius, an
// eighth of its opacity), each step from a picture made once. Every frame is
// a pass of the whole window, whatever the ring's size: the steps are as
// coarse as a fading ring allows.
//
//   eased 0 ─────────── 1      step k starts where the eased beat reaches
//         │ │ │ │  │   │       k / steps: close together early, far apart late
//   phase 0 ─────────── 1

#include <QColor>
#include <QPixmap>
#include <QPointF>

class QPainter;

namespace qv::design {

// How a pulse ring looks over one beat: a circle's outline the size of the
// content at the start, `growth` times it at the end, fading from `opacity`
// to nothing.
struct RingLook {
    qreal diameter = 0;
    qreal growth = 1;
    qreal lineWidth = 1;
    bool lineGrows = false;  // the outline widens with the ring
    QColor colour;           // opaque; the look's opacity is applied on top
    qreal opacity = 1;
    bool operator==(const RingLook&) const = default;
};

// The beat's progress along its ease-out curve (quadratic), 0 … 1.
double ringEased(double phase);

class PulseSteps {
public:
    explicit PulseSteps(const RingLook& look);

    int steps() const { return steps_; }
    // The step shown at `phase` (0 … 1 of the beat).
    int stepAt(double phase) const;
    // Where in the beat a step starts.
    double phaseOf(int step) const;
    // Milliseconds from `phase` until the next step starts, in a beat of
    // `beatMs`, at least `kMinStepMs` (an early step may be skipped then).
    int msToNextStep(double phase, double beatMs) const;

    static constexpr int kMinStepMs = 33;

private:
    int steps_;
};

// The ring of `look` at `step` of `steps`, centred on `centre` and set on
// whole device pixels like the markers' pictures; drawn once per look, step
// and pixel ratio, then copied.
void paintRingStep(QPainter& painter, const RingLook& look, int step, int steps, QPointF centre);

// The picture itself (tests): its centre is the ring's.
QPixmap ringStepPicture(const RingLook& look, int step, int steps, qreal ratio);

}  // namespace qv::design
