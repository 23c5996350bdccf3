#pragma once
// The dashboard's three quick controls (charge limit, charging current, cabin
// temperature) and their one pending commit: a change is announced in a toast
// with "Undo" and sent 5 s after the last change; a newer change replaces
// the pending one. A pending commit belongs to the car and the session it
// was made for: a change of either drops it unsent.
//
//   change ──▶ pending (toast "… → value", Undo) ──5 s──▶ send ──▶ toast "… — sent"
//                 │  Undo / same value / other car or session
//                 ▼
//              dropped, control back to the car's value

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/model/DelayClock.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

// Whose commit it is: the car and the session generation it was made in.
struct CommitOwner {
    std::string vin;
    int session = 0;
    bool operator==(const CommitOwner&) const = default;
};

struct QuickSend {
    std::string vin;
    std::string command;
    std::map<std::string, JSONValue> arguments;
    std::string label;
    bool operator==(const QuickSend&) const = default;
};

class QuickControls {
public:
    static constexpr double kCommitDelaySeconds = 5;
    static constexpr double kAmpsSettleSeconds = 20;

    struct Hooks {
        std::function<const Latest*()> latest;  // the car's values now
        std::function<bool()> fahrenheit;
        std::function<void(const QuickSend&)> send;
        // The pending change's toast; `undo` withdraws it.
        std::function<void(const std::string& text, std::function<void()> undo)> showUndoToast;
        std::function<void()> clearToast;
        std::function<void()> changed;  // a control value changed
    };

    QuickControls(DelayClock& clock, Hooks hooks);
    ~QuickControls();

    double chargeLimit() const { return chargeLimit_; }
    double tempSet() const { return tempSet_; }
    double ampsSet() const { return ampsSet_; }
    bool ampsArmed() const { return ampsArmed_; }
    bool hasPending() const { return pending_.has_value(); }
    std::optional<CommitOwner> pendingOwner() const;

    // The page loaded the car: every control takes the car's value it has
    // (the current only while no change of it is pending).
    void seed();
    // The car's live values as they are now; a control follows only a value
    // that changed since the last call (or the seed), so a chosen value stays
    // until the car reports a different one. Absent: left as it is.
    void carLimitChanged(std::optional<double> percent);
    void carTempChanged(std::optional<double> celsius);
    void carAmpsChanged(std::optional<double> amps);

    void commitChargeLimit(double percent, const CommitOwner& owner);
    void commitChargeAmps(double amps, const CommitOwner& owner);
    void commitCabinTemp(double celsius, const CommitOwner& owner);
    void cancelPendingCommit();
    // The car or the session is now `current`: a commit of another one is dropped.
    void ownerChanged(const CommitOwner& current);
    // Another toast took the slot: the pending one is no longer shown, and
    // the commit's end leaves that other one alone.
    void toastReplaced() { toastIsPending_ = false; }

private:
    struct Pending {
        std::uint64_t timer = 0;
        CommitOwner owner;
    };
    void scheduleCommit(const std::string& text, std::function<void()> undo, std::function<void()> commit,
                        const CommitOwner& owner);
    void fire(std::function<void()> commit);
    std::optional<double> carAmps() const;
    std::optional<double> carNumber(const char* name) const;
    void setValue(double& field, double value);
    // Whether `now` differs from the value `seen` last; `seen` becomes `now`.
    static bool carValueMoved(std::optional<double>& seen, std::optional<double> now);
    void withdrawOwnToast();
    std::string temperatureLabel(double celsius) const;

    DelayClock& clock_;
    Hooks hooks_;
    double chargeLimit_ = 80;
    double tempSet_ = 21;
    double ampsSet_ = 16;
    bool ampsArmed_ = false;
    // The car's values as last seen, so that only their changes move a control.
    std::optional<double> seenLimit_;
    std::optional<double> seenTemp_;
    std::optional<double> seenAmps_;
    std::optional<Pending> pending_;
    bool toastIsPending_ = false;
};

}  // namespace qv::app::pages
