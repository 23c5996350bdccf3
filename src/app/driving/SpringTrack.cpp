#include "app/driving/SpringTrack.h"

#include <algorithm>
#include <cmath>

namespace qv::app::pages {
namespace {

double elapsed(const SpringTrack& track, double now) {
    const double t = now - *track.t0;
    return std::isfinite(t) && t > 0 ? t : 0;
}

}  // namespace

double SpringTrack::position(double now) const {
    if (!t0) return target;
    const double t = elapsed(*this, now);
    const double c1 = x0 - target;
    const double c2 = c1 * omega + v0;
    return target + std::exp(-omega * t) * (c1 + c2 * t);
}

double SpringTrack::velocity(double now) const {
    if (!t0) return 0;
    const double t = elapsed(*this, now);
    const double c1 = x0 - target;
    const double c2 = c1 * omega + v0;
    return std::exp(-omega * t) * (c2 - omega * (c1 + c2 * t));
}

void SpringTrack::retarget(double value, double now, bool jump) {
    // A target that is not a number never equals anything, so it is taken.
    if (value == target) return;
    if (jump || !t0) {
        x0 = value;
        v0 = 0;
    } else {
        // Both from the motion under way, before either is replaced.
        const double x = position(now);
        const double v = velocity(now);
        x0 = x;
        v0 = v;
    }
    target = value;
    t0 = now;
}

// From now on the gap is g(s) = e^(−ωs)·(g + (g·ω + v)·s), which turns at
// most once, where its slope e^(−ωs)·(v − ω·(g·ω + v)·s) is zero.
double SpringTrack::reach(double now) const {
    if (!t0) return 0;
    const double gap = position(now) - target;
    const double speed = velocity(now);
    const double c2 = gap * omega + speed;
    double farthest = std::fabs(gap);
    if (c2 != 0) {
        const double turn = speed / (omega * c2);
        if (turn > 0) farthest = std::max(farthest, std::fabs(std::exp(-omega * turn) * (gap + c2 * turn)));
    }
    return farthest;
}

bool SpringTrack::resting(double now, double tolerance) const {
    const double farthest = reach(now);
    // A target that is not a number has nothing to settle on.
    return !std::isfinite(farthest) || farthest < tolerance;
}

double SpringTrack::shown(double now, double tolerance) const {
    return resting(now, tolerance) ? target : position(now);
}

bool SpringTracks::resting(double now, const SpringTolerances& tolerances) const {
    return speed.resting(now, tolerances.speed) && power.resting(now, tolerances.power) &&
           charge.resting(now, tolerances.charge);
}

}  // namespace qv::app::pages
