#pragma once
// The entrances of the intro's illustrations as plain functions of the
// seconds since their page came into view, so that a frame can be computed
// (and pictured) without a running animation.

namespace qv::app::pages {

// The welcome page: the glow swells, the front car greets, a band of light
// sweeps the cars and the logo flashes.
struct HeroFrame {
    double charge = 0;  // the glow behind the cars, 0 … 1
    double bolt = 0;    // the logo flash, 0 … 1
    double sweep = 0;   // the light band, 0 before the cars … 1 past them
    bool greet = false;
};
inline constexpr double kHeroSeconds = 1.65;
inline constexpr double kHeroGreetAt = 0.6;
HeroFrame heroFrameAt(double seconds);
// Under gentle motion the shown page keeps a steady glow and nothing moves.
HeroFrame heroStill();

// The battery dial fills from 12 % to 100 % in 22 steps of 46 ms.
inline constexpr double kBatterySeconds = 22 * 0.046;
double batteryLevelAt(double seconds);

// The alert's route draws itself after a short pause.
inline constexpr double kRouteSeconds = 0.15 + 0.95;
double routeDrawnAt(double seconds);

// The ready tile springs from half size to full size.
inline constexpr double kReadySeconds = 1.2;
struct ReadyFrame {
    double opacity = 0;
    double scale = 0.5;
    double shadowRadius = 8;
};
ReadyFrame readyFrameAt(double seconds);

}  // namespace qv::app::pages
