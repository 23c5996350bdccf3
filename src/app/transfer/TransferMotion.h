#pragma once
// The timing of the transfer sheet's motion as plain functions of time, so
// that each frame can be checked without a running animation: the ring's
// turning orbit, its progress and burst, the active stage's breathing
// marker and the entrance of the failure panel.

namespace qv::app::pages::transfer::motion {

inline constexpr double kOrbitTurnSeconds = 18;
inline constexpr double kProgressSeconds = 0.5;
inline constexpr double kBurstSeconds = 0.9;
inline constexpr double kBurstDelaySeconds = 0.15;  // a ring that comes on screen already done
inline constexpr double kPulseSeconds = 0.9;        // one way; the pulse then reverses
inline constexpr double kStateSeconds = 0.3;        // a stage row changing its state
inline constexpr double kEntranceSeconds = 0.3;     // the failure panel coming in

// Ease-in-out (cubic) of 0 … 1, clamped.
double easeInOut(double t);
// Ease-out (cubic) of 0 … 1, clamped.
double easeOut(double t);

// The orbit's turn in degrees `seconds` after it started: a full turn per 18 s.
double orbitAngle(double seconds);

// The progress shown `seconds` into a change from `from` to `to`.
double progressAt(double from, double to, double seconds);

// The burst ring `seconds` after the burst started (negative: not yet).
struct BurstFrame {
    double scale;    // of the track's diameter
    double opacity;  // 0.8 before, fading to 0
};
BurstFrame burstFrame(double seconds);
// The centre symbol's bounce as the run finishes: a short swell and back.
double bounceScale(double seconds);

// The active stage's marker `seconds` into its pulse: the dot breathes
// between 0.55 and full size and opacity while the halo swells and fades.
struct MarkerFrame {
    double dotScale;
    double dotOpacity;
    double haloScale;
    double haloOpacity;
};
MarkerFrame markerFrame(double seconds);
// The marker at rest (no motion): the dot full, the halo gone.
MarkerFrame restingMarker();

// A done marker growing in (scale and opacity) `seconds` after the row turned done.
double doneMarkerScale(double seconds);

// A panel entering from below: its offset in points and opacity.
struct EntranceFrame {
    double offset;
    double opacity;
};
EntranceFrame entranceFrame(double seconds, double distance = 16);

}  // namespace qv::app::pages::transfer::motion
