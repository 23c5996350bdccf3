#include "app/intro/IntroTimelines.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>

#include "app/design/Motion.h"

namespace qv::app::pages {

namespace {

double part(double seconds, double from, double length) { return std::clamp((seconds - from) / length, 0.0, 1.0); }

double eased(QEasingCurve::Type type, double progress) { return QEasingCurve(type).valueForProgress(progress); }

constexpr double kChargeRise = 1.2;
constexpr double kChargeFall = 0.45;
constexpr double kSweepFrom = 0.925;
constexpr double kSweepLength = 0.55;
constexpr double kBoltFrom = 1.1;
constexpr double kBoltRise = 0.1;
constexpr double kBoltFallFrom = 1.2;
constexpr double kBoltFall = 0.36;
constexpr double kStillCharge = 0.55;

constexpr double kBatteryFrom = 12;
constexpr double kBatteryStep = 0.046;
constexpr int kBatterySteps = 22;

constexpr double kRoutePause = 0.15;
constexpr double kRouteDraw = 0.95;

constexpr double kReadyResponse = 0.4;
constexpr double kReadyDamping = 0.65;

}  // namespace

HeroFrame heroFrameAt(double t) {
    HeroFrame frame;
    if (t < kChargeRise)
        frame.charge = eased(QEasingCurve::InQuad, part(t, 0, kChargeRise));
    else
        frame.charge = 1 - eased(QEasingCurve::OutQuad, part(t, kChargeRise, kChargeFall));
    frame.greet = t >= kHeroGreetAt;
    frame.sweep = part(t, kSweepFrom, kSweepLength);
    if (t < kBoltFallFrom)
        frame.bolt = eased(QEasingCurve::OutQuad, part(t, kBoltFrom, kBoltRise));
    else
        frame.bolt = 1 - eased(QEasingCurve::InQuad, part(t, kBoltFallFrom, kBoltFall));
    return frame;
}

HeroFrame heroStill() { return HeroFrame{kStillCharge, 0, 0, false}; }

double batteryLevelAt(double seconds) {
    const int steps = std::clamp(int(std::floor(seconds / kBatteryStep + 1e-9)), 0, kBatterySteps);
    return kBatteryFrom + steps * (100 - kBatteryFrom) / kBatterySteps;
}

double routeDrawnAt(double seconds) { return eased(QEasingCurve::InOutQuad, part(seconds, kRoutePause, kRouteDraw)); }

ReadyFrame readyFrameAt(double seconds) {
    const double p =
        seconds >= kReadySeconds ? 1.0 : design::motion::springProgress(seconds, kReadyResponse, kReadyDamping);
    return ReadyFrame{std::clamp(p, 0.0, 1.0), 0.5 + 0.5 * p, 8 + 8 * p};
}

}  // namespace qv::app::pages
