#pragma once
// A page's Refresh command (toolbar button and Ctrl+R): runs the page's own
// reload, one at a time. No widget here: the application's toolbar item shows
// what this says (present, enabled, label or progress) and forwards presses.
//
// The page's reload starts when pressed and reports its end through `done`,
// called on the owner's thread. Leaving the page does not cancel it; a `done`
// that arrives after the command is gone, or twice, changes nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace qv::app {

class RefreshCommand {
public:
    static constexpr std::string_view kLabel = "Refresh";
    static constexpr std::string_view kIcon = "arrow.clockwise";
    static constexpr std::string_view kShortcut = "Ctrl+R";
    static constexpr std::string_view kToolTip = "Refresh this screen (Ctrl+R)";

    using Done = std::function<void()>;
    using Action = std::function<void(Done done)>;

    explicit RefreshCommand(Action action);

    // Only the page on screen has the item, and so the shortcut.
    void setPageActive(bool active);
    bool isShown() const { return pageActive_; }
    bool isRunning() const { return state_->running; }
    // While a reload runs the item shows progress instead of its label and is disabled.
    bool isEnabled(bool environmentEnabled = true) const { return environmentEnabled && !state_->running; }

    // A press of the button or the shortcut; false when it was ignored (a
    // reload is running, or the page is not on screen).
    bool trigger();

    // Called whenever running or shown changes, for the item to update.
    void setOnChange(std::function<void()> onChange) { state_->onChange = std::move(onChange); }

private:
    struct State {
        bool running = false;
        std::uint64_t run = 0;
        std::function<void()> onChange;
        void changed() const {
            if (onChange) onChange();
        }
    };

    Action action_;
    bool pageActive_ = false;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace qv::app
