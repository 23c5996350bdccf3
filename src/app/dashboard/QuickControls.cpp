#include "app/dashboard/QuickControls.h"

#include <cmath>

#include "app/dashboard/DashFormat.h"
#include "app/kit/ChargeCurrentModel.h"

namespace qv::app::pages {

QuickControls::QuickControls(DelayClock& clock, Hooks hooks) : clock_(clock), hooks_(std::move(hooks)) {}

QuickControls::~QuickControls() {
    if (pending_) clock_.cancel(pending_->timer);
}

std::optional<CommitOwner> QuickControls::pendingOwner() const {
    if (!pending_) return std::nullopt;
    return pending_->owner;
}

std::optional<double> QuickControls::carNumber(const char* name) const {
    const Latest* latest = hooks_.latest ? hooks_.latest() : nullptr;
    return latest ? latest->number(name) : std::nullopt;
}

std::optional<double> QuickControls::carAmps() const {
    return design::requestedChargeAmps(hooks_.latest ? hooks_.latest() : nullptr);
}

void QuickControls::setValue(double& field, double value) {
    if (field == value) return;
    field = value;
    if (hooks_.changed) hooks_.changed();
}

bool QuickControls::carValueMoved(std::optional<double>& seen, std::optional<double> now) {
    const bool moved = now != seen;
    seen = now;
    return moved;
}

void QuickControls::seed() {
    seenLimit_ = carNumber("ChargeLimitSoc");
    seenTemp_ = carNumber("HvacLeftTemperatureRequest");
    seenAmps_ = carAmps();
    if (seenLimit_) setValue(chargeLimit_, *seenLimit_);
    if (seenTemp_) setValue(tempSet_, *seenTemp_);
    if (seenAmps_ && !ampsArmed_) setValue(ampsSet_, *seenAmps_);
}

void QuickControls::carLimitChanged(std::optional<double> percent) {
    if (carValueMoved(seenLimit_, percent) && percent) setValue(chargeLimit_, *percent);
}

void QuickControls::carTempChanged(std::optional<double> celsius) {
    if (carValueMoved(seenTemp_, celsius) && celsius) setValue(tempSet_, *celsius);
}

void QuickControls::carAmpsChanged(std::optional<double> amps) {
    if (carValueMoved(seenAmps_, amps) && amps && !ampsArmed_) setValue(ampsSet_, *amps);
}

// Only the pending change's own toast: another one may hold the slot by now.
void QuickControls::withdrawOwnToast() {
    if (toastIsPending_ && hooks_.clearToast) hooks_.clearToast();
    toastIsPending_ = false;
}

void QuickControls::scheduleCommit(const std::string& text, std::function<void()> undo, std::function<void()> commit,
                                   const CommitOwner& owner) {
    if (pending_) clock_.cancel(pending_->timer);
    pending_.reset();
    if (ampsArmed_) {
        // A dropped current change puts its control back to the car's value.
        ampsArmed_ = false;
        if (const auto amps = carAmps()) setValue(ampsSet_, *amps);
        if (hooks_.changed) hooks_.changed();
    }
    toastIsPending_ = true;
    if (hooks_.showUndoToast)
        hooks_.showUndoToast(text, [this, undo] {
            cancelPendingCommit();
            undo();
        });
    const std::uint64_t timer = clock_.after(kCommitDelaySeconds, [this, commit] { fire(commit); });
    pending_ = Pending{timer, owner};
}

void QuickControls::fire(std::function<void()> commit) {
    pending_.reset();
    withdrawOwnToast();
    commit();
}

void QuickControls::cancelPendingCommit() {
    if (pending_) clock_.cancel(pending_->timer);
    pending_.reset();
    withdrawOwnToast();
}

void QuickControls::ownerChanged(const CommitOwner& current) {
    if (!pending_ || pending_->owner == current) return;
    cancelPendingCommit();
    if (ampsArmed_) {
        ampsArmed_ = false;
        if (hooks_.changed) hooks_.changed();
    }
}

void QuickControls::commitChargeLimit(double percent, const CommitOwner& owner) {
    const auto car = carNumber("ChargeLimitSoc");
    if (car && std::abs(*car - percent) < 0.5) return;
    // The control shows the chosen value while it is pending, as the toast says.
    setValue(chargeLimit_, percent);
    scheduleCommit(
        "Charge limit → " + wholeText(percent) + " %",
        [this, car] {
            if (car) setValue(chargeLimit_, *car);
        },
        [this, percent, owner] {
            hooks_.send({owner.vin,
                         "set_charge_limit",
                         {{"percent", JSONValue::number(percent)}},
                         "Charge limit " + wholeText(percent) + " %"});
        },
        owner);
}

void QuickControls::commitChargeAmps(double amps, const CommitOwner& owner) {
    const auto car = carAmps();
    if (car && std::abs(*car - amps) < 0.5) {
        if (ampsArmed_) {
            ampsArmed_ = false;
            cancelPendingCommit();
        }
        return;
    }
    scheduleCommit(
        "Charging current → " + wholeText(amps) + " A",
        [this, car] {
            ampsArmed_ = false;
            if (car) setValue(ampsSet_, *car);
            if (hooks_.changed) hooks_.changed();
        },
        [this, amps, owner] {
            ampsArmed_ = false;
            hooks_.send({owner.vin,
                         "set_charging_amps",
                         {{"charging_amps", JSONValue::number(amps)}},
                         "Charging current " + wholeText(amps) + " A"});
            // The control settles on what the car reports, sent or not.
            clock_.after(kAmpsSettleSeconds, [this] {
                if (const auto reported = carAmps(); reported && !ampsArmed_) setValue(ampsSet_, *reported);
            });
            if (hooks_.changed) hooks_.changed();
        },
        owner);
    ampsSet_ = amps;
    ampsArmed_ = true;
    if (hooks_.changed) hooks_.changed();
}

std::string QuickControls::temperatureLabel(double celsius) const {
    return temperatureText(celsius, UnitChoice{false, hooks_.fahrenheit && hooks_.fahrenheit()});
}

void QuickControls::commitCabinTemp(double celsius, const CommitOwner& owner) {
    const auto car = carNumber("HvacLeftTemperatureRequest");
    if (car && std::abs(*car - celsius) < 0.05) return;
    setValue(tempSet_, celsius);
    scheduleCommit(
        "Cabin → " + temperatureLabel(celsius),
        [this, car] {
            if (car) setValue(tempSet_, *car);
        },
        [this, celsius, owner] {
            hooks_.send({owner.vin,
                         "set_temps",
                         {{"driver_temp", JSONValue::number(celsius)}, {"passenger_temp", JSONValue::number(celsius)}},
                         "Cabin " + temperatureLabel(celsius)});
        },
        owner);
}

}  // namespace qv::app::pages
