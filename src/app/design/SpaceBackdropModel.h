#pragma once
// The night sky of the "space" appearance, apart from drawing it: the star
// fields, the still picture's geometry, the slow drift of the animated
// backdrop and the rule that pauses it. Plain functions and one small clock.
//
//   still:  deep gradient, nebula glow at (0.2, 0.65), a planet rising from
//           the bottom left, 56 stars over the top 88 %, an orbit ring and
//           two cross marks in opposite corners.
//   moving: a nebula group (two glows) and a star group (three layers of
//           90 stars), both 32 points larger than the view on every side,
//           each drifting and fading back and forth (48 s and 36 s).

#include <array>
#include <vector>

namespace qv::design::space {

struct Star {
    double x = 0;
    double y = 0;
    double diameter = 0;
    double opacity = 0;  // still field only
    int layer = 0;       // animated field only: which of the three layers
};

// The still field's 56 stars in a w × h area (top 88 % only).
std::vector<Star> stillStars(double width, double height);
// The animated field's 90 stars in a W × H area, spread over three layers.
std::vector<Star> driftStars(double width, double height);
inline constexpr std::array<double, 3> kDriftStarAlphas = {0.54, 0.3, 0.3};
// How far the drifting groups reach past the view on every side.
inline constexpr double kDriftBleed = 32.0;

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};
// The planet's ellipse: 1.65 w × 1.3 h, centred at (0.275 w, 1.29 h).
Rect planetRect(double width, double height);
// The orbit ring's ellipse; the inner dashed ring is this inset by 9.
Rect orbitRect(double width, double height);
inline constexpr double kInnerOrbitInset = 9.0;
// The nebula glow's end radius.
double stillGlowRadius(double width);

// One drift: eased, reversing, repeating without end.
struct Drift {
    double duration = 0;    // seconds, one way
    double dx = 0, dy = 0;  // translation at the far end
    double opacityTo = 1;   // opacity at the far end (1 at the start)
};
inline constexpr Drift kNebulaDrift{48.0, -24.0, 12.0, 0.65};
inline constexpr Drift kStarDrift{36.0, 10.0, -12.0, 0.5};

struct DriftState {
    double dx = 0, dy = 0, opacity = 1;
};
// The state `seconds` after the drift started.
DriftState driftAt(const Drift& drift, double seconds);
// The drift as it is drawn: moved in whole device pixels and faded in
// steps of 1/kOpacitySteps. The drift is so slow that a finer picture only
// repaints the window for changes nobody can see.
inline constexpr int kOpacitySteps = 24;
struct DriftStep {
    int dx = 0, dy = 0;  // device pixels
    int opacity = kOpacitySteps;
    bool operator==(const DriftStep&) const = default;
    DriftState state(double pixelRatio) const {
        return {dx / pixelRatio, dy / pixelRatio, static_cast<double>(opacity) / kOpacitySteps};
    }
};
DriftStep driftStepAt(const Drift& drift, double seconds, double pixelRatio);
// Both groups' steps: the backdrop repaints only when this changes.
struct FrameStep {
    DriftStep nebula, stars;
    bool operator==(const FrameStep&) const = default;
};
FrameStep frameStepAt(double seconds, double pixelRatio);

// The ease-in-ease-out curve (cubic Bézier 0.42, 0, 0.58, 1) at progress p.
double easeInEaseOut(double p);

struct MotionInputs {
    bool visible = false;
    bool reduceMotion = false;
    bool lowPower = false;
    bool scrolling = false;
    bool sceneActive = true;
    // The hold after the member's last input, a page change or the window's
    // activation has not run out.
    bool stirred = true;
};
// The drift runs only on screen, with motion allowed, off low power, while
// nothing scrolls, while the window is active and for a hold after the last
// stir: then it rests on its still frame, so a page left open costs nothing.
inline constexpr double kStirHoldSeconds = 8.0;
bool moving(const MotionInputs& inputs);

// The drift's own clock: it stops where it is when paused and continues
// from there when resumed, so the picture never jumps.
class DriftClock {
public:
    // Starts running at `now` (seconds on a steady clock).
    explicit DriftClock(double now = 0) : origin_(now) {}
    // Seconds of drift shown at `now`.
    double localTime(double now) const { return paused_ ? frozen_ : now - origin_; }
    bool paused() const { return paused_; }
    // Applies the pause rule: does nothing when already in that state.
    void setMoving(bool moving, double now);

private:
    double origin_ = 0;
    double frozen_ = 0;
    bool paused_ = false;
};

}  // namespace qv::design::space
