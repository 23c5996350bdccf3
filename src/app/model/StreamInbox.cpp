#include "app/model/StreamInbox.h"

namespace qv::app {

bool StreamInbox::put(StreamUpdate update) {
    const std::scoped_lock lock(mutex_);
    updates_.push_back(std::move(update));
    return !std::exchange(drainAsked_, true);
}

std::vector<StreamUpdate> StreamInbox::take() {
    std::vector<StreamUpdate> taken;
    const std::scoped_lock lock(mutex_);
    taken.swap(updates_);
    drainAsked_ = false;
    return taken;
}

}  // namespace qv::app
