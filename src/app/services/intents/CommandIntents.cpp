// The eleven intents that act on a car: each prepares the car through the
// runner, checks the reading where it must, asks first where it must, sends
// one command (the wake intent its own request) and says one sentence.

#include <algorithm>

#include "app/services/commands/CommandTexts.h"
#include "app/services/intents/CarResolution.h"
#include "app/services/intents/IntentLoader.h"
#include "app/services/intents/Intents.h"
#include "app/services/intents/SpokenUnits.h"
#include "core/http/TransportError.h"
#include "core/net/APIError.h"
#include "core/net/CommandCalls.h"
#include "core/task/Cancellation.h"
#include "core/text/Format.h"

namespace qv::app::intents {
namespace {

constexpr std::int64_t kLowestLimit = 50;
constexpr std::int64_t kHighestLimit = 100;

using Arguments = std::map<std::string, JSONValue>;

IntentResult said(std::string sentence) { return {std::move(sentence), std::nullopt, std::nullopt}; }

IntentStep ended(IntentResult result) { return {std::move(result), std::nullopt, {}}; }

// The question, and what a yes goes on to do.
IntentStep askFirst(Confirmation question, std::function<IntentResult()> proceed) {
    return {std::nullopt, std::move(question), std::move(proceed)};
}

// Asked in the words a link asks for the same command in.
Confirmation confirmation(const std::string& command, const Arguments& arguments, const std::string& name,
                          std::string declined) {
    auto asked = commands::outsideQuestion(command, arguments, {}, name);
    return {std::move(asked.question), std::move(asked.yes), std::move(declined)};
}

bool celsiusOf(const IntentCar& car) {
    return intentUnits(car.summary.settings ? &*car.summary.settings : nullptr).celsius;
}

std::string unitWord(bool celsius) { return celsius ? "Celsius" : "Fahrenheit"; }

// What the member hears of the temperature sent, in the unit Quorvel shows:
// the value itself in °C (never a half degree it was not set to), whole
// degrees in °F. The number came without a unit, so the unit is said too.
std::string sentTemperatureWords(bool celsius, double degreesC) {
    const std::string number =
        celsius ? formatNumber(degreesC) + " degrees" : spokenTemperature(false, degreesC).spoken;
    return number + " " + unitWord(celsius);
}

IntentResult climate(const IntentRequest& request) {
    if (request.power == ClimatePower::off) {
        const IntentCar car = prepareIntentCommand(request.car, false);
        const std::string name = car.displayName();
        const bool already =
            sendIntentCommand(car, "auto_conditioning_stop", {}, "Couldn't turn the climate off in " + name);
        return said(already ? "The climate was already off in " + name + "." : "Climate is off in " + name + ".");
    }
    const IntentCar car = prepareIntentCommand(request.car, true);
    const std::string name = car.displayName();
    const bool celsius = celsiusOf(car);
    std::optional<ClimateTemperature> target;
    try {
        if (request.temperature) target = climateTemperature(*request.temperature, celsius);
    } catch (const IntentError& outOfRange) {
        // A value out of range is asked for again, as the charge limit is.
        throw NeedsValue(outOfRange.message());
    }
    sendIntentCommand(car, "auto_conditioning_start", {}, "Couldn't start the climate in " + name);
    if (!target) {
        const auto requested = car.number("HvacLeftTemperatureRequest");
        if (!requested) return said("Climate is on in " + name + ".");
        return said("Climate is on \u2014 " + name + " will be at " + spokenTemperature(celsius, *requested).spoken +
                    " soon.");
    }
    const std::string words = sentTemperatureWords(celsius, target->celsius);
    sendIntentCommand(
        car, "set_temps",
        {{"driver_temp", JSONValue::number(target->celsius)}, {"passenger_temp", JSONValue::number(target->celsius)}},
        "The climate is on, but I couldn't set " + name + " to " + words);
    // Outside the range in the shown unit, the number was read in the other one: say so.
    const std::string readAs =
        target->readAsCelsius == celsius
            ? std::string()
            : " (" + formatNumber(*request.temperature, 2) + " read as " + unitWord(target->readAsCelsius) + ")";
    return said("Climate is on \u2014 " + name + " will be at " + words + " soon" + readAs + ".");
}

IntentResult charging(const IntentRequest& request) {
    const IntentCar car = prepareIntentCommand(request.car, true);
    const std::string name = car.displayName();
    if (request.chargingAction == ChargingAction::stop) {
        const bool already = sendIntentCommand(car, "charge_stop", {}, "Couldn't stop charging " + name);
        return said(already ? name + " wasn't charging." : "Stopped charging " + name + ".");
    }
    if (car.latest && car.latest->string("DetailedChargeState") == "Disconnected")
        throw IntentError(name + " isn't plugged in.");
    const bool already = sendIntentCommand(car, "charge_start", {}, "Couldn't start charging " + name);
    if (already) return said(name + " was already charging.");
    const auto limit = car.number("ChargeLimitSoc");
    return said("Started charging " + name + (limit ? ", up to " + spokenPercent(*limit) : std::string()) + ".");
}

IntentResult chargeLimit(const IntentRequest& request) {
    if (!request.percent) throw NeedsValue("What limit?");
    const std::int64_t percent = *request.percent;
    if (percent < kLowestLimit || percent > kHighestLimit)
        throw NeedsValue("The limit goes from 50 to 100 percent. What limit?");
    const IntentCar car = prepareIntentCommand(request.car, false);
    const std::string name = car.displayName();
    const bool already = sendIntentCommand(car, "set_charge_limit", {{"percent", JSONValue::wholeNumber(percent)}},
                                           "Couldn't set " + name + "'s charge limit");
    const std::string number = std::to_string(percent);
    return said(already ? name + "'s charge limit was already " + number + " percent."
                        : name + "'s charge limit is now " + number + " percent.");
}

IntentResult chargePort(const IntentRequest& request) {
    const IntentCar car = prepareIntentCommand(request.car, false);
    const std::string name = car.displayName();
    const bool open = request.portAction == ChargePortAction::open;
    const bool already =
        sendIntentCommand(car, open ? "charge_port_door_open" : "charge_port_door_close", {},
                          std::string("Couldn't ") + (open ? "open " : "close ") + name + "'s charge port");
    if (already) return said(name + "'s charge port was already " + (open ? "open." : "closed."));
    return said((open ? "Opened " : "Closed ") + name + "'s charge port.");
}

IntentResult signal(const IntentRequest& request) {
    const IntentCar car = prepareIntentCommand(request.car, false);
    const std::string name = car.displayName();
    if (request.signal == CarSignal::honk) {
        sendIntentCommand(car, "honk_horn", {}, "Couldn't honk " + name + "'s horn");
        return said("Honked " + name + "'s horn.");
    }
    sendIntentCommand(car, "flash_lights", {}, "Couldn't flash " + name + "'s lights");
    return said("Flashed " + name + "'s lights.");
}

IntentStep trunk(const IntentRequest& request) {
    const IntentCar car = prepareIntentCommand(request.car, true);
    const std::string name = car.displayName();
    const std::string opening = request.which == TrunkChoice::trunk ? "trunk" : "frunk";
    if (const auto open = car.openThings();
        open && std::find(open->begin(), open->end(), "the " + opening) != open->end())
        return ended(said(name + "'s " + opening + " is already open."));
    const std::string which = request.which == TrunkChoice::trunk ? "rear" : "front";
    return askFirst(confirmation("actuate_trunk", {{"which_trunk", JSONValue::string(which)}}, name,
                                 "Okay \u2014 I won't open it."),
                    [car, name, opening, which] {
                        sendIntentCommand(car, "actuate_trunk", {{"which_trunk", JSONValue::string(which)}},
                                          "Couldn't open " + name + "'s " + opening);
                        return said("Opened " + name + "'s " + opening + ".");
                    });
}

IntentResult sentry(const IntentRequest& request) {
    const IntentCar car = prepareIntentCommand(request.car, false);
    const std::string name = car.displayName();
    const bool on = request.sentryPower == SentryPower::on;
    const std::string state = on ? "on" : "off";
    const bool already = sendIntentCommand(car, "set_sentry_mode", {{"on", JSONValue::boolean(on)}},
                                           "Couldn't turn Sentry Mode " + state + " for " + name);
    return said((already ? "Sentry Mode was already " : "Sentry Mode is ") + state + " for " + name + ".");
}

IntentStep windows(const IntentRequest& request) {
    const IntentCar car = prepareIntentCommand(request.car, false);
    const std::string name = car.displayName();
    const bool vent = request.windowsAction == WindowsAction::vent;
    const auto send = [car, name, vent] {
        const std::string action = vent ? "vent" : "close";
        sendIntentCommand(car, "window_control", {{"command", JSONValue::string(action)}},
                          "Couldn't " + action + " " + name + "'s windows");
        return said((vent ? "Vented " : "Closed ") + name + "'s windows.");
    };
    if (!vent) return ended(send());
    return askFirst(confirmation("window_control", {{"command", JSONValue::string("vent")}}, name,
                                 "Okay \u2014 the windows stay as they are."),
                    send);
}

IntentResult wakeCar(const IntentRequest& request) {
    const IntentCar car = prepareIntentCommand(request.car, false);
    const std::string name = car.displayName();
    try {
        wake(intentCommandAPI(), car.vehicle.vin);
    } catch (const APIError& error) {
        if (error.kind() == APIError::Kind::unauthorized) throw IntentError(kSignInFirst);
        throw IntentError("Couldn't wake " + name + ": " + spokenSentence(error.errorDescription()));
    } catch (const TransportError& error) {
        if (error.isTimeout()) throw IntentError(name + " didn't wake up in time. It may be somewhere without signal.");
        throw IntentError("Couldn't wake " + name + ": " + spokenSentence(error.what()));
    } catch (const std::exception& error) {
        throw IntentError("Couldn't wake " + name + ": " + spokenSentence(error.what()));
    }
    stampWidgets(car.vehicle.vin);
    return said(name + " is awake.");
}

}  // namespace

IntentStep beginCommand(const IntentRequest& request) {
    switch (request.kind) {
        case IntentKind::lockCar: {
            const IntentCar car = prepareIntentCommand(request.car, false);
            const std::string name = car.displayName();
            const bool already = sendIntentCommand(car, "door_lock", {}, "Couldn't lock " + name);
            return ended(said(already ? name + " was already locked." : "Locked " + name + "."));
        }
        case IntentKind::unlockCar: {
            const IntentCar car = prepareIntentCommand(request.car, false);
            const std::string name = car.displayName();
            return askFirst(
                confirmation("door_unlock", {}, name, "Okay \u2014 " + name + " stays locked."), [car, name] {
                    const bool already = sendIntentCommand(car, "door_unlock", {}, "Couldn't unlock " + name);
                    return said(already ? name + " was already unlocked." : "Unlocked " + name + ".");
                });
        }
        case IntentKind::climate:
            return ended(climate(request));
        case IntentKind::chargingControl:
            return ended(charging(request));
        case IntentKind::setChargeLimit:
            return ended(chargeLimit(request));
        case IntentKind::chargePort:
            return ended(chargePort(request));
        case IntentKind::carSignal:
            return ended(signal(request));
        case IntentKind::trunk:
            return trunk(request);
        case IntentKind::sentry:
            return ended(sentry(request));
        case IntentKind::windows:
            return windows(request);
        case IntentKind::wakeCar:
            return ended(wakeCar(request));
        default:
            throw IntentError("That isn't something Quorvel can do to a car.");
    }
}

}  // namespace qv::app::intents
