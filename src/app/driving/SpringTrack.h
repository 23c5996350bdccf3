#pragma once
// A value that follows its target on a critically damped spring: it gets
// there without overshoot, and a new target taken mid-way keeps the current
// position and velocity, so the motion never jumps or kinks. Positions are
// closed-form functions of time, so the result is the same at any frame rate.

#include <optional>

namespace qv::app::pages {

struct SpringTrack {
    double target = 0;
    double x0 = 0;             // position at t0
    double v0 = 0;             // velocity at t0, units per second
    std::optional<double> t0;  // seconds; absent: never started
    double omega = 1;          // natural angular frequency, 1/s

    static SpringTrack withOmega(double omega) {
        SpringTrack track;
        track.omega = omega;
        return track;
    }

    double position(double now) const;
    double velocity(double now) const;
    // The first value, or `jump`, lands at once; later ones start a motion.
    void retarget(double value, double now, bool jump);
    // The farthest the track will still be from its target from `now` on:
    // a motion headed past the target reaches beyond the gap left now.
    double reach(double now) const;
    // What is left of the motion stays within `tolerance`: it shows no
    // more, frames can stop.
    bool resting(double now, double tolerance) const;
    // The position to draw: the target itself once the track rests, so the
    // last frame shows the figures the gauge rests on.
    double shown(double now, double tolerance) const;
};

// How far each track may still move without it showing, in its own unit.
struct SpringTolerances {
    double speed = 0.01;
    double power = 0.01;
    double charge = 0.01;
};

// The cluster gauge's three tracks: the needle, the power arc, the charge arc.
struct SpringTracks {
    SpringTrack speed = SpringTrack::withOmega(5.5);
    SpringTrack power = SpringTrack::withOmega(7.0);
    SpringTrack charge = SpringTrack::withOmega(3.0);

    // All three at rest (by default a hundredth of a unit).
    bool resting(double now, const SpringTolerances& tolerances = {}) const;
};

}  // namespace qv::app::pages
