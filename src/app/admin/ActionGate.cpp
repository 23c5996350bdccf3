#include "app/admin/ActionGate.h"

#include <utility>

#include "app/model/Tasks.h"

namespace qv::app::pages {

ActionGate::ActionGate(TaskGroup& actions, std::string key, std::function<void(bool enabled)> enable,
                       std::function<void()> reload, QObject* owner)
    : QObject(owner),
      actions_(actions),
      key_(std::move(key)),
      enable_(std::move(enable)),
      reload_(std::move(reload)),
      shownBusy_(busy()) {
    connect(&actions_, &TaskGroup::changed, this, &ActionGate::follow);
}

bool ActionGate::busy() const { return actions_.isRunning(key_); }

void ActionGate::follow() {
    const bool now = busy();
    enable_(!now);
    if (now == shownBusy_) return;
    shownBusy_ = now;
    if (now) return;
    if (!std::exchange(startedHere_, false)) reload_();
}

}  // namespace qv::app::pages
