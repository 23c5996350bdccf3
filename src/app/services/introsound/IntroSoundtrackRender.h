#pragma once
// The intro's ambient soundtrack, synthesised: four slow pad chords under
// twelve plucked notes with two echoes each, 48 s of 16-bit stereo PCM at
// 22 050 Hz with a 3 s fade-in and a 5 s fade-out, so that the loop point
// falls between two silences. Pure: the same bytes on every call, any thread.

#include <QByteArray>

namespace qv::app::sound {

inline constexpr int kSoundtrackRate = 22050;
inline constexpr int kSoundtrackFrames = 1058400;  // 48 s
inline constexpr int kSoundtrackHeaderBytes = 44;
inline constexpr double kSoundtrackPeak = 32000;

// The whole WAV file image: the 44-byte RIFF header, then the samples.
QByteArray renderIntroSoundtrack();

}  // namespace qv::app::sound
