#pragma once
// The intro's soundtrack player, one for the process: `start` renders the
// soundtrack once on the task utility and loops it through the default audio
// output at a low volume; `stop` cancels a start under way and stops the
// sound. The rendered bytes stay for the next start. Without an audio device
// nothing plays and nothing is said: the intro goes on in silence.

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

#include "app/model/SoundBackend.h"
#include "app/model/Tasks.h"

class QIODevice;

namespace qv::app::sound {

class IntroSoundtrack : public QObject {
    Q_OBJECT
public:
    static constexpr double kVolume = 0.18;

    static IntroSoundtrack& instance();
    ~IntroSoundtrack() override;

    void start();
    void stop();

    bool playing() const { return sink_ != nullptr; }
    bool pending() const { return render_.isRunning(); }
    bool cached() const { return !cache_.isEmpty(); }

    // Where the sound plays: the sound module unless a test hands in its own
    // (null: the module again).
    using OpenBackend = std::function<SoundBackend*(QString* why)>;
    void setBackendForTest(OpenBackend open);

private:
    IntroSoundtrack();
    void play();

    TaskRunner render_{this};
    QByteArray cache_;
    std::unique_ptr<QIODevice> source_;
    OpenBackend open_;
    std::unique_ptr<SoundStream> sink_;
};

}  // namespace qv::app::sound
