#pragma once
// The driving view's sound: owns the synthesiser's feed and an audio output,
// and turns the car's speed, power and power scale into the synthesiser's
// targets. Start and stop are idempotent; each start begins the sound afresh
// and each stop returns the targets to idle and drops a pending click.
//
// The output is chosen once: Qt Multimedia's audio sink where the system has
// an audio output, else a null output that plays nothing (and never wakes
// the audio backend).

#include <QObject>
#include <functional>
#include <memory>

#include "app/services/drivesound/SynthFeed.h"

namespace qv::app::sound {

// Where the samples go. `start` begins pulling rendered audio from `feed`
// through a fresh synthesiser; false when it could not start.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual bool start(std::shared_ptr<SynthFeed> feed) = 0;
    virtual void stop() = 0;
};

// Plays nothing: for systems without an audio output.
class NullSoundOutput : public SoundOutput {
public:
    bool start(std::shared_ptr<SynthFeed>) override { return false; }
    void stop() override {}
};

std::unique_ptr<SoundOutput> makeSystemSoundOutput();

class DriveSound : public QObject {
    Q_OBJECT
public:
    explicit DriveSound(std::unique_ptr<SoundOutput> output = makeSystemSoundOutput(), QObject* parent = nullptr);
    ~DriveSound() override;

    bool running() const { return running_; }
    void start();
    void stop();
    // Speed in mph, power in kW (negative while regenerating), the power
    // bars' full scale in kW.
    void update(double speedMph, double powerKw, double scaleKw);
    void click();

    const SynthTargets& targets() const { return targets_; }

private:
    std::unique_ptr<SoundOutput> output_;
    std::shared_ptr<SynthFeed> feed_;
    SynthTargets targets_;
    bool running_ = false;
    bool gateOpen_ = false;
};

}  // namespace qv::app::sound
