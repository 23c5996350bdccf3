#include "app/driving/SpringTrack.h"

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

bool SpringTrack::resting(double now, double tolerance) const {
    if (!t0) return true;
    const double gap = position(now) - target;
    const double speed = velocity(now);
    // A target that is not a number has nothing to settle on.
    if (!std::isfinite(gap) || !std::isfinite(speed)) return true;
    return std::fabs(gap) < tolerance && std::fabs(speed) < tolerance;
}

bool SpringTracks::resting(double now) const {
    constexpr double kTolerance = 0.01;
    return speed.resting(now, kTolerance) && power.resting(now, kTolerance) && charge.resting(now, kTolerance);
}

}  // namespace qv::app::pages
