#pragma once
// The "Charging now" current: a change is sent once the member has stopped
// changing it for a moment, and a while after the send the control goes back
// to what the car reports, unless a newer change is waiting.
//
//   commit(x) ──1.5 s──▶ send(x) ──20 s──▶ resync(car's current)
//      │ newer commit: the waiting send is dropped
//      └ x within 0.5 A of the car's current: nothing to send

#include <cstdint>
#include <functional>
#include <optional>

#include "app/model/DelayClock.h"

namespace qv::app::pages {

class AmpsDebounce {
public:
    static constexpr double kSettleSeconds = 1.5;
    static constexpr double kResyncSeconds = 20;

    struct Hooks {
        std::function<std::optional<double>()> carAmps;  // the current the car requests
        std::function<void(double amps)> send;
        std::function<void(double amps)> resync;  // the control takes the car's value again
    };

    AmpsDebounce(DelayClock& clock, Hooks hooks) : clock_(clock), hooks_(std::move(hooks)) {}
    ~AmpsDebounce();

    void commit(double amps);
    // A change is waiting to be sent: the control keeps the member's value.
    bool pending() const { return waiting_.has_value(); }

private:
    DelayClock& clock_;
    Hooks hooks_;
    std::optional<std::uint64_t> waiting_;
    std::optional<std::uint64_t> resync_;
};

}  // namespace qv::app::pages
