#include "app/services/drivesound/DriveSound.h"

namespace qv::app::sound {

DriveSound::DriveSound(std::unique_ptr<SoundOutput> output, QObject* parent)
    : QObject(parent),
      output_(output ? std::move(output) : std::make_unique<NullSoundOutput>()),
      feed_(std::make_shared<SynthFeed>()) {}

DriveSound::~DriveSound() { stop(); }

void DriveSound::start() {
    if (running_) return;
    gateOpen_ = false;
    // A failed start leaves the sound stopped; nothing is shown for it.
    running_ = output_->start(feed_);
}

void DriveSound::stop() {
    if (!running_) return;
    running_ = false;
    output_->stop();
    feed_->reset();
    targets_ = {};
    gateOpen_ = false;
}

void DriveSound::update(double speedMph, double powerKw, double scaleKw) {
    targets_ = synthTargets(speedMph, powerKw, scaleKw, gateOpen_);
    feed_->setTargets(targets_);
}

void DriveSound::click() { feed_->requestClick(); }

}  // namespace qv::app::sound
