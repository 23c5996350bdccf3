#pragma once
// The headlight greeting and flash of the car picture, apart from drawing:
// the glow's step tables, the beam geometry and the hover arming.

#include <array>

namespace qv::design {

struct GlowStep {
    double glow = 0;     // opacity of the glow
    double seconds = 0;  // ease-out toward it, then hold until the next step
};

inline constexpr std::array<GlowStep, 4> kGreetingSteps{{{1.0, 0.34}, {0.15, 0.34}, {0.9, 0.34}, {0.0, 0.42}}};
inline constexpr std::array<GlowStep, 5> kFlashSteps{{{1.0, 0.1}, {0.05, 0.25}, {1.0, 0.25}, {0.0, 0.3}, {0.0, 0.1}}};
inline constexpr double kGreetingDelaySeconds = 0.6;
inline constexpr double kLightOnSeconds = 0.12;
inline constexpr double kLightOffSeconds = 0.25;

struct UnitRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
// The beam region in a box of the given size: it starts left of the box and
// covers the lower left of the picture, where the car's nose is.
UnitRect headlightBeamRegion(double width, double height);
double headlightBlurRadius(double width);

// A pointer entering the car flashes once; it must leave the car before it
// can flash again.
class HoverArm {
public:
    // Whether this pointer position starts a flash.
    bool overCar(bool inside);
    bool armed() const { return armed_; }

private:
    bool armed_ = true;
};

}  // namespace qv::design
