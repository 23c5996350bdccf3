#pragma once
// The timing of the transfer sheet's motion as plain functions of time, so
// that each frame can be checked without a running animation: the ring's
// turning orbit, its progress and burst, the active stage's breathing
// marker and the entrance of the failure panel.

#include <QString>
#include <optional>

namespace qv::app::pages::transfer::motion {

inline constexpr double kOrbitTurnSeconds = 18;
inline constexpr double kProgressSeconds = 0.5;
inline constexpr double kBurstSeconds = 0.9;
inline constexpr double kBurstDelaySeconds = 0.15;  // a ring that comes on screen already done
inline constexpr double kPulseSeconds = 0.9;        // one way; the pulse then reverses
inline constexpr double kStateSeconds = 0.3;        // a stage row changing its state
inline constexpr double kEntranceSeconds = 0.3;     // the failure panel coming in
inline constexpr double kReplaceSeconds = 0.3;      // the ring's centre symbol changing
inline constexpr double kCaptionSeconds = 0.3;      // a stage caption coming in, its digits counting
inline constexpr double kCardSeconds = 0.2;         // the period card on a change of segment
inline constexpr double kSealBounceSeconds = 0.45;  // the review's seal and badge on a new step
inline constexpr double kNameMinimumScale = 0.7;    // the exported file's name before it is cut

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

// The ring's centre symbol being replaced: the old one shrinks and fades out
// over the first half while the new one grows and fades in over the second.
struct ReplaceFrame {
    double outgoingScale;
    double outgoingOpacity;
    double incomingScale;
    double incomingOpacity;
};
ReplaceFrame replaceFrame(double seconds);

// A stage caption coming in from the top: offset (negative: above its place) and opacity.
EntranceFrame captionFrame(double seconds, double distance = 6);
// The number a caption shows `seconds` after it changed from `from` to `to`:
// whole steps, counting in either direction, `to` once the change is over.
long long countedNumber(long long from, long long to, double seconds);
// `text` with its first run of digits replaced by `number` (grouping kept out:
// only plain digit runs count); the text unchanged when it holds no digits.
QString withNumber(const QString& text, long long number);
// The first run of digits in `text` (commas inside it skipped), if there is
// one and it is a whole number.
std::optional<long long> firstNumber(const QString& text);

// The period card's height `seconds` into a change from `from` to `to`
// (ease-in-out over 0.2 s), and the custom days' fade and move from the top.
double cardHeightAt(double from, double to, double seconds);
EntranceFrame daysFrame(double seconds, double distance = 8);

// The review's seal and the already-here badge bouncing as the step changes.
double sealBounce(double seconds);

// The scale a one-line text takes to fit `available` points when it needs
// `natural`: 1 when it fits, down to `minimum`, below which it is cut.
double fitScale(double natural, double available, double minimum = kNameMinimumScale);

}  // namespace qv::app::pages::transfer::motion
