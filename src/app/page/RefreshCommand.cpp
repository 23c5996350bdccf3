#include "app/page/RefreshCommand.h"

namespace qv::app {

RefreshCommand::RefreshCommand(Action action) : action_(std::move(action)) {}

void RefreshCommand::setPageActive(bool active) {
    if (pageActive_ == active) return;
    pageActive_ = active;
    state_->changed();
}

bool RefreshCommand::trigger() {
    if (!pageActive_ || state_->running || !action_) return false;
    state_->running = true;
    const std::uint64_t run = ++state_->run;
    state_->changed();
    std::weak_ptr<State> weak = state_;
    action_([weak, run] {
        auto state = weak.lock();
        // Gone with its page, or the end of an earlier run reported late.
        if (!state || !state->running || state->run != run) return;
        state->running = false;
        state->changed();
    });
    return true;
}

}  // namespace qv::app
