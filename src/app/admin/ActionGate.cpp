#include "app/admin/ActionGate.h"

#include <map>
#include <utility>

#include "app/kit/PushButton.h"
#include "app/model/Tasks.h"

namespace qv::app::pages {
namespace {

// Which control started each key's running action, main thread only: a page
// opened again while an earlier visit's action runs shows the same button
// spinning.
std::map<std::string, std::string>& runningControls() {
    static std::map<std::string, std::string> controls;
    return controls;
}

}  // namespace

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

void ActionGate::startedHere(const std::string& control) {
    startedHere_ = true;
    runningControls()[key_] = control;
    markButtons();
}

bool ActionGate::runs(const std::string& control) const {
    const auto found = runningControls().find(key_);
    return busy() && found != runningControls().end() && found->second == control;
}

void ActionGate::showsRunning(design::QVBtn* button, const std::string& control) {
    std::erase_if(buttons_, [](const auto& entry) { return entry.first.isNull(); });
    buttons_.emplace_back(button, control);
    button->setBusy(runs(control));
}

void ActionGate::markButtons() {
    for (const auto& [button, control] : buttons_)
        if (button) button->setBusy(runs(control));
}

void ActionGate::follow() {
    const bool now = busy();
    if (!now) runningControls().erase(key_);
    enable_(!now);
    markButtons();
    if (now == shownBusy_) return;
    shownBusy_ = now;
    if (now) return;
    if (!std::exchange(startedHere_, false)) reload_();
}

}  // namespace qv::app::pages
