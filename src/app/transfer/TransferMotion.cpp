#include "app/transfer/TransferMotion.h"

#include <algorithm>
#include <cmath>

namespace qv::app::pages::transfer::motion {

double easeInOut(double t) {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

double easeOut(double t) {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return 1 - std::pow(1 - t, 3);
}

double orbitAngle(double seconds) {
    if (!(seconds > 0)) return 0;
    return std::fmod(seconds / kOrbitTurnSeconds, 1.0) * 360;
}

double progressAt(double from, double to, double seconds) {
    return from + (to - from) * easeInOut(seconds / kProgressSeconds);
}

BurstFrame burstFrame(double seconds) {
    if (seconds < 0) return {1, 0.8};
    const double eased = easeOut(seconds / kBurstSeconds);
    return {1 + 0.35 * eased, 0.8 * (1 - eased)};
}

double bounceScale(double seconds) {
    constexpr double kBounce = 0.45;
    if (!(seconds > 0) || seconds >= kBounce) return 1;
    return 1 + 0.18 * std::sin(M_PI * seconds / kBounce);
}

MarkerFrame markerFrame(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    // Up over one pulse, down over the next: 0 … 1 … 0.
    const double phase = std::fmod(seconds / kPulseSeconds, 2.0);
    const double level = easeInOut(phase <= 1 ? phase : 2 - phase);
    return {0.55 + 0.45 * level, 0.55 + 0.45 * level, 1 + 0.45 * level, 0.8 * (1 - level)};
}

MarkerFrame restingMarker() { return {1, 1, 1.45, 0}; }

double doneMarkerScale(double seconds) { return easeInOut(seconds / kStateSeconds); }

EntranceFrame entranceFrame(double seconds, double distance) {
    const double eased = easeOut(seconds / kEntranceSeconds);
    return {distance * (1 - eased), eased};
}

}  // namespace qv::app::pages::transfer::motion
