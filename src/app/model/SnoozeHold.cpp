#include "app/model/SnoozeHold.h"

#include "core/store/PreferenceKeys.h"

namespace qv::app {
namespace {

// The snoozes the device key holds; entries that are not a time are dropped
// (the gate never honoured them).
SnoozeHold::Snoozes heldIn(const Json& stored) {
    SnoozeHold::Snoozes held;
    if (!stored.is_object()) return held;
    for (const auto& [vin, until] : stored.items())
        if (until.is_number()) held[vin] = until.get<double>();
    return held;
}

}  // namespace

std::uint64_t SnoozeHold::request(const std::string& vin, double until) {
    if (until > 0) {
        prefs::edit(prefs::Suite::shared, [vin, until](prefs::Edit& edit) {
            Snoozes held = heldIn(edit.get(prefs::notifySnooze));
            held[vin] = until;
            mirror(edit, held);
        });
    }
    return ledger_.begin(vin, until);
}

void SnoozeHold::answer(std::uint64_t number, const Snoozes& remaining) {
    const Snoozes snoozes = ledger_.merge(number, remaining);
    prefs::edit(prefs::Suite::shared, [snoozes](prefs::Edit& edit) { mirror(edit, snoozes); });
    emit answered(snoozes);
}

void SnoozeHold::fail(std::uint64_t number) { ledger_.fail(number); }

void SnoozeHold::mirror(prefs::Edit& edit, const Snoozes& snoozes) {
    Json held = Json::object();
    for (const auto& [vin, until] : snoozes) held[vin] = until;
    edit.set(prefs::notifySnooze, held);
}

}  // namespace qv::app
