#pragma once
// The driving view's sound: owns the synthesiser's feed and an audio output,
// and turns the car's speed, power and power scale into the synthesiser's
// targets. Start and stop are idempotent; each start begins the sound afresh
// and each stop returns the targets to idle and drops a pending click.
//
// The system output opens the sound module when a drive first plays, and
// plays nothing (never waking the audio backend) where the system has no
// audio output; where the module is missing it says why.

#include <QObject>
#include <functional>
#include <memory>

#include "app/model/SoundBackend.h"
#include "app/services/drivesound/SynthFeed.h"

namespace qv::app::sound {

// Where the samples go. `start` begins pulling rendered audio from `feed`
// through a fresh synthesiser; false when it could not start.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual bool start(std::shared_ptr<SynthFeed> feed) = 0;
    virtual void stop() = 0;
    // Why the last start played nothing, in words a member can read; empty
    // when there was no fault to tell (no audio output is none).
    virtual QString problem() const { return {}; }
};

// Plays nothing: for systems without an audio output.
class NullSoundOutput : public SoundOutput {
public:
    bool start(std::shared_ptr<SynthFeed>) override { return false; }
    void stop() override {}
};

// How the system output reaches the sound module (tests hand in one that fails).
using OpenSoundBackend = std::function<SoundBackend*(QString* why)>;
std::unique_ptr<SoundOutput> makeSystemSoundOutput(OpenSoundBackend open = soundBackend);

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
    // Why the sound could not start, for the view to show; empty otherwise.
    QString problem() const { return output_->problem(); }

private:
    std::unique_ptr<SoundOutput> output_;
    std::shared_ptr<SynthFeed> feed_;
    SynthTargets targets_;
    bool running_ = false;
    bool gateOpen_ = false;
};

}  // namespace qv::app::sound
