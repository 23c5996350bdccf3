#pragma once
// Sound output through a module the program opens when the first sound is
// asked for: Qt Multimedia and the audio backend's libraries it brings (the
// sound server's client, its codecs) would otherwise be loaded before the
// first frame of every start, although most starts play nothing.
//
// The module and the program share only this header: abstract classes with
// no code of their own, so the module links Qt alone.

#include <QString>
#include <memory>

class QIODevice;

namespace qv::app {

// A sound that plays until it is stopped or destroyed.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    virtual void stop() = 0;
};

// The sample layout of a stream: interleaved stereo frames.
enum class SampleFormat { float32, int16 };

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Whether the system has an audio output at all.
    virtual bool hasOutput() = 0;
    // The default output's own sample rate; 0 when it has none or says none.
    virtual int preferredRate() = 0;
    // Pulls stereo frames from `source` (open for reading, outliving the
    // stream) on the default output. Null when the output refuses the format
    // or fails to start.
    virtual std::unique_ptr<SoundStream> openStream(QIODevice* source, int rate, SampleFormat format,
                                                    double volume) = 0;
    // Plays a short sound file ("qrc:/…") once on the default output.
    virtual std::unique_ptr<SoundStream> playEffect(const QString& url) = 0;
};

// The module's backend, opened on the first call (on the main thread) and kept
// for the process. Null when the module cannot be opened; then `why` (if
// given) says so in words a member can read.
SoundBackend* soundBackend(QString* why = nullptr);

// The exported entry of the sound module, looked up by this name.
inline constexpr const char* kSoundModule = "quorvel-sound";
inline constexpr const char* kSoundEntry = "quorvel_sound_backend";

}  // namespace qv::app
