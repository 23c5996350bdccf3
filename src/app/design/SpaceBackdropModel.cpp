#include "app/design/SpaceBackdropModel.h"

#include <algorithm>
#include <cmath>

namespace qv::design::space {
namespace {

constexpr int kStillStarCount = 56;
constexpr int kDriftStarCount = 90;
constexpr double kStillStarBand = 0.88;

// The star spread: exact integer remainders before the division, so every
// run and machine places the same stars.
double spreadX(int i) { return ((19 + 73 * i) % 997) / 997.0; }
double spreadY(int i) { return ((47 + 131 * i) % 613) / 613.0; }

double bezier(double a, double b, double t) {
    // One coordinate of a cubic Bézier from 0 to 1 with control values a, b.
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

}  // namespace

std::vector<Star> stillStars(double width, double height) {
    std::vector<Star> stars;
    stars.reserve(kStillStarCount);
    for (int i = 0; i < kStillStarCount; ++i) {
        stars.push_back({spreadX(i) * width, spreadY(i) * height * kStillStarBand, i % 5 == 0 ? 1.8 : 1.0,
                         i % 3 == 0 ? 0.62 : 0.24, 0});
    }
    return stars;
}

std::vector<Star> driftStars(double width, double height) {
    std::vector<Star> stars;
    stars.reserve(kDriftStarCount);
    for (int i = 0; i < kDriftStarCount; ++i) {
        stars.push_back(
            {spreadX(i) * width, spreadY(i) * height, i % 7 == 0 ? 1.8 : 1.0, kDriftStarAlphas[i % 3], i % 3});
    }
    return stars;
}

Rect planetRect(double width, double height) {
    const double w = 1.65 * width;
    const double h = 1.3 * height;
    return {0.275 * width - w / 2, 1.29 * height - h / 2, w, h};
}

Rect orbitRect(double width, double height) { return {0.52 * width, -0.62 * height, 0.75 * width, 1.3 * height}; }

double stillGlowRadius(double width) { return std::max(220.0, 0.6 * width); }

double easeInEaseOut(double p) {
    p = std::clamp(p, 0.0, 1.0);
    // Solve x(t) = p for t by bisection (x is monotonic), then return y(t).
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (bezier(0.42, 0.58, mid) < p ? lo : hi) = mid;
    }
    return bezier(0.0, 1.0, (lo + hi) / 2);
}

DriftState driftAt(const Drift& drift, double seconds) {
    if (drift.duration <= 0 || !std::isfinite(seconds)) return {};
    const double cycle = std::fmod(std::max(seconds, 0.0), 2 * drift.duration);
    const double p = cycle <= drift.duration ? cycle / drift.duration : 2 - cycle / drift.duration;
    const double e = easeInEaseOut(p);
    return {drift.dx * e, drift.dy * e, 1 + (drift.opacityTo - 1) * e};
}

DriftStep driftStepAt(const Drift& drift, double seconds, double pixelRatio) {
    const DriftState state = driftAt(drift, seconds);
    return {static_cast<int>(std::lround(state.dx * pixelRatio)), static_cast<int>(std::lround(state.dy * pixelRatio)),
            static_cast<int>(std::lround(state.opacity * kOpacitySteps))};
}

FrameStep frameStepAt(double seconds, double pixelRatio) {
    return {driftStepAt(kNebulaDrift, seconds, pixelRatio), driftStepAt(kStarDrift, seconds, pixelRatio)};
}

bool moving(const MotionInputs& in) {
    return in.visible && !in.reduceMotion && !in.lowPower && !in.scrolling && in.sceneActive && in.stirred;
}

void DriftClock::setMoving(bool moving, double now) {
    if (moving != paused_) return;  // already in that state
    if (moving) {
        origin_ = now - frozen_;
        paused_ = false;
    } else {
        frozen_ = now - origin_;
        paused_ = true;
    }
}

}  // namespace qv::design::space
