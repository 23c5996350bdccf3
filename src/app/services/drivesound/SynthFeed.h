#pragma once
// What the main thread hands the audio thread: the synthesiser's targets and
// a pending click. The main thread writes under a short lock; the audio side
// only tries the lock once per buffer and, when it is busy, keeps the
// targets it had, so the audio callback never waits.

#include <mutex>

#include "app/services/drivesound/DriveSynth.h"

namespace qv::app::sound {

class SynthFeed {
public:
    void setTargets(const SynthTargets& targets);
    void requestClick();
    // Back to idle, no click pending.
    void reset();

    // Audio side: the newest targets into `targets` and the click request
    // (cleared); false when the lock was busy and nothing changed.
    bool take(SynthTargets& targets, bool& click);

private:
    std::mutex mutex_;
    SynthTargets targets_;
    bool click_ = false;
};

}  // namespace qv::app::sound
