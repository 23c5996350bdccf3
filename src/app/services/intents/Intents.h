#pragma once
// The sixteen intents: five that answer about a car from its last reading
// and eleven that act on it. A request holds an intent's parameters with
// their defaults (a fresh request climates "on" and flashes the lights); a
// run resolves the car, asks for confirmation where the intent does, and
// ends with one sentence (and a card for the answers), or an `IntentError`
// whose text is the sentence, or `WhichCar`. Blocking: run on a worker.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/intents/IntentTypes.h"

namespace qv::app::intents {

enum class IntentKind {
    carStatus,
    chargingStatus,
    carLocation,
    lockStatus,
    tyrePressure,
    lockCar,
    unlockCar,
    climate,
    chargingControl,
    setChargeLimit,
    chargePort,
    carSignal,
    trunk,
    sentry,
    windows,
    wakeCar,
};

enum class ClimatePower { on, off };
enum class ChargingAction { start, stop };
enum class ChargePortAction { open, close };
enum class CarSignal { honk, flash };
enum class TrunkChoice { trunk, frunk };
enum class SentryPower { on, off };
enum class WindowsAction { vent, close };

struct IntentRequest {
    IntentKind kind = IntentKind::carStatus;
    std::optional<CarEntity> car;
    ClimatePower power = ClimatePower::on;
    std::optional<double> temperature;  // in the unit the member's settings show
    ChargingAction chargingAction = ChargingAction::start;
    std::optional<std::int64_t> percent;  // required by the charge limit
    ChargePortAction portAction = ChargePortAction::open;
    CarSignal signal = CarSignal::flash;
    TrunkChoice which = TrunkChoice::trunk;
    SentryPower sentryPower = SentryPower::on;
    WindowsAction windowsAction = WindowsAction::vent;
};

// What a status answer or a command ends with.
struct IntentResult {
    std::string said;
    std::optional<AnswerCard> card;  // status answers only
    std::optional<std::string> url;  // the location's map link
    bool operator==(const IntentResult&) const = default;
};

// What an intent asks before it acts.
struct Confirmation {
    std::string question;  // "Unlock Nova?"
    std::string action;    // the confirming button: "Continue", "Open"
    std::string declined;  // said when the member says no
};
// Answers true to go on. Absent: the caller cannot ask, so nothing that asks is sent.
using Confirm = std::function<bool(const Confirmation&)>;

// A run up to its question. Either it ended without one (`result`), or it
// waits for the member on `question`, and `proceed` finishes it after a yes
// (blocking: on a worker). So a caller that asks elsewhere (the window, for a
// bus call) holds no thread while the member thinks.
struct IntentStep {
    std::optional<IntentResult> result;
    std::optional<Confirmation> question;
    std::function<IntentResult()> proceed;
};

// The member said no: `what()` is the intent's decline sentence.
class Declined : public IntentError {
public:
    using IntentError::IntentError;
};

// A value the intent needs is missing or out of range: `what()` asks for it
// ("What limit?").
class NeedsValue : public IntentError {
public:
    using IntentError::IntentError;
};

bool isCommand(IntentKind kind);
// Whether a run of this request asks the member first.
bool asksFirst(const IntentRequest& request);

// The whole run, asking through `confirm` where the intent asks.
IntentResult performIntent(const IntentRequest& request, const Confirm& confirm);
// The run up to its question (blocking: on a worker).
IntentStep beginIntent(const IntentRequest& request);

// The commands' runs up to their questions, one per intent (`CommandIntents.cpp`).
IntentStep beginCommand(const IntentRequest& request);

}  // namespace qv::app::intents
