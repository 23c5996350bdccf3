#include "app/services/drivesound/SynthFeed.h"

#include <utility>

namespace qv::app::sound {

void SynthFeed::setTargets(const SynthTargets& targets) {
    std::lock_guard lock(mutex_);
    targets_ = targets;
}

void SynthFeed::requestClick() {
    std::lock_guard lock(mutex_);
    click_ = true;
}

void SynthFeed::reset() {
    std::lock_guard lock(mutex_);
    targets_ = {};
    click_ = false;
}

bool SynthFeed::take(SynthTargets& targets, bool& click) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    click = false;
    if (!lock.owns_lock()) return false;
    targets = targets_;
    click = std::exchange(click_, false);
    return true;
}

}  // namespace qv::app::sound
