// The status, charging and location answers.

#include <cmath>
#include <cstdio>

#include "app/services/intents/IntentReadings.h"
#include "app/services/intents/SpokenUnits.h"
#include "core/geo/MapLinks.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv::app::intents {
namespace {

// Charging below this many kilowatts is not worth saying.
constexpr double kSpokenPowerKw = 0.05;

std::string prefixOf(const IntentCar& car, const FormatContext& context) {
    return car.stalenessPrefix(context).value_or("");
}

IntentUnits unitsOf(const IntentCar& car) {
    return intentUnits(car.summary.settings ? &*car.summary.settings : nullptr);
}

std::optional<double> chargePower(const IntentCar& car) {
    return car.latest ? car.latest->chargePower() : std::nullopt;
}

double speedOf(const IntentCar& car) {
    if (const auto speed = car.number("VehicleSpeed")) return *speed;
    return car.vehicle.speed.value_or(0);
}

std::string percentShown(double value, const FormatContext& context) {
    return formatNumber(std::round(value), std::nullopt, context) + "%";
}

std::string trimmedSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "%.4f" with a point, whatever the process's locale.
std::string fixed(double value, int decimals) { return formatFixed(value, decimals); }

struct ActivityWords {
    std::string clause;
    std::string subtitle;
};

ActivityWords activityWords(const IntentCar& car, const IntentUnits& units, const FormatContext& context) {
    switch (car.activity(context)) {
        case CarActivity::charging: {
            const auto power = chargePower(car);
            if (power && *power > kSpokenPowerKw) {
                const std::string kw = formatNumber(*power, std::nullopt, context);
                return {"charging at " + kw + " kilowatts", "Charging \u00B7 " + kw + " kW"};
            }
            return {"charging", "Charging"};
        }
        case CarActivity::parked:
            if (car.place) return {"parked at " + *car.place, "Parked at " + *car.place};
            return {"parked", "Parked"};
        case CarActivity::asleep:
            if (car.place) return {"asleep at " + *car.place, "Asleep at " + *car.place};
            return {"asleep", "Asleep"};
        case CarActivity::driving: {
            const double speed = speedOf(car);
            if (speed > 1) {
                const std::string words = spokenSpeed(units.metric, speed, context);
                return {"driving at " + words, "Driving \u00B7 " + words};
            }
            return {"driving", "Driving"};
        }
        case CarActivity::outOfContact:
            // No speed: the one it last sent is long past.
            return {"been out of contact since it last reported while driving", "Out of contact"};
    }
    return {};
}

}  // namespace

std::optional<double> batteryLevel(const IntentCar& car) {
    if (const auto level = car.number("BatteryLevel")) return level;
    return car.vehicle.battery;
}

IntentAnswer statusAnswer(const IntentCar& car, const FormatContext& context) {
    const std::string name = car.displayName();
    const IntentUnits units = unitsOf(car);
    const auto battery = batteryLevel(car);
    const auto range = car.number("RatedRange");
    const auto distance = range ? std::optional(spokenDistance(units.metric, *range, context)) : std::nullopt;

    std::string first;
    if (battery && distance)
        first = name + " is at " + spokenPercent(*battery) + " with " + distance->spoken + " of rated range.";
    else if (battery)
        first = name + " is at " + spokenPercent(*battery) + ".";
    else if (distance)
        first = name + " has " + distance->spoken + " of rated range.";
    else
        first = name + " hasn't reported its battery yet.";

    const auto locked = car.latest ? car.latest->boolean("Locked") : std::nullopt;
    const std::optional<std::string> lockWord =
        locked ? std::optional<std::string>(*locked ? "locked" : "unlocked") : std::nullopt;
    const ActivityWords activity = activityWords(car, units, context);
    const CarActivity doing = car.activity(context);
    const bool withLockWord = lockWord && doing != CarActivity::driving && doing != CarActivity::outOfContact;
    std::string second = "It's ";
    second += withLockWord ? *lockWord + " and " + activity.clause : activity.clause;
    const auto inside = car.number("InsideTemp");
    const bool climateOn = car.latest && car.latest->boolean("ClimateOn") == true;
    std::optional<SpokenValue> insideWords;
    if (inside) {
        insideWords = spokenTemperature(units.celsius, *inside, context);
        second += climateOn ? "; the climate is on and it's " + insideWords->spoken + " inside"
                            : "; inside it's " + insideWords->spoken;
    }
    second += ".";

    IntentAnswer answer;
    answer.said = prefixOf(car, context) + first + " " + second;
    answer.card.symbol = "car.fill";
    answer.card.title = name;
    answer.card.subtitle = activity.subtitle;
    if (battery) {
        answer.card.progress = *battery / 100;
        answer.card.rows.push_back({"Battery", percentShown(*battery, context)});
    }
    if (distance) answer.card.rows.push_back({"Rated range", distance->shown});
    if (lockWord) answer.card.rows.push_back({"Doors", *locked ? "Locked" : "Unlocked", !*locked});
    if (insideWords)
        answer.card.rows.push_back({"Inside", insideWords->shown + (climateOn ? " \u00B7 climate on" : "")});
    answer.card.footnote = car.updatedFootnote(context);
    return answer;
}

IntentAnswer chargingAnswer(const IntentCar& car, const FormatContext& context) {
    const std::string name = car.displayName();
    const auto battery = batteryLevel(car);
    const auto limit = car.number("ChargeLimitSoc");
    const auto state = car.latest ? car.latest->string("DetailedChargeState") : std::nullopt;
    const auto power = chargePower(car);
    const auto minutes = car.latest ? car.latest->minutesToFull() : std::nullopt;
    std::optional<std::string> fastCharger;
    if (car.latest && car.latest->boolean("FastChargerPresent") == true)
        fastCharger = car.latest->string("FastChargerType").value_or("fast charger");
    const std::string level = spokenChargeLevel(battery, limit);
    const bool powerSpoken = power && *power > kSpokenPowerKw;

    std::string sentence;
    std::string subtitle;
    if (state == "Charging") {
        sentence = name + " is charging";
        if (powerSpoken) sentence += " at " + formatNumber(*power, std::nullopt, context) + " kilowatts";
        if (fastCharger && !fastCharger->empty()) sentence += " on a " + *fastCharger;
        if (battery) {
            sentence += ", " + spokenPercent(*battery) + " now";
            if (limit) sentence += ", going to " + spokenPercent(*limit);
        }
        if (minutes && *minutes > 0) {
            const std::string duration = durationText(*minutes, false, context);
            if (!duration.empty()) sentence += ", about " + duration + " to go";
        }
        sentence += ".";
        subtitle = powerSpoken ? "Charging \u00B7 " + formatNumber(*power, std::nullopt, context) + " kW" : "Charging";
    } else if (state == "Starting") {
        sentence = name + " is plugged in and starting to charge. " + level;
        subtitle = "Starting to charge";
    } else if (state == "Complete") {
        sentence = name + " is plugged in and done charging" +
                   (battery ? ", at " + spokenPercent(*battery) + "." : std::string("."));
        subtitle = "Charge complete";
    } else if (state == "Stopped") {
        sentence = name + " is plugged in but not charging. " + level;
        subtitle = "Plugged in \u00B7 not charging";
    } else if (state == "NoPower") {
        sentence = name + " is plugged in, but the charger isn't giving it any power. " + level;
        subtitle = "Plugged in \u00B7 no power";
    } else if (state == "Disconnected") {
        sentence = name + " isn't plugged in. " + level;
        subtitle = "Not plugged in";
    } else {
        sentence = name + " hasn't reported its charging state yet. " + level;
        subtitle = "Charging state unknown";
    }

    IntentAnswer answer;
    answer.said = prefixOf(car, context) + trimmedSpaces(sentence);
    const bool charging = car.latest && car.latest->isCharging();
    answer.card.symbol = charging ? "bolt.fill" : "powerplug";
    answer.card.title = name;
    answer.card.subtitle = subtitle;
    if (battery) answer.card.progress = *battery / 100;
    if (battery && limit)
        answer.card.rows.push_back({"Battery", percentShown(*battery, context) + " \u2192 " +
                                                   formatNumber(*limit, std::nullopt, context) + "%"});
    else if (battery)
        answer.card.rows.push_back({"Battery", percentShown(*battery, context)});
    else if (limit)
        answer.card.rows.push_back({"Limit", formatNumber(*limit, std::nullopt, context) + "%"});
    if (charging) {
        if (power) answer.card.rows.push_back({"Power", formatNumber(*power, std::nullopt, context) + " kW"});
        if (minutes && *minutes > 0) {
            const std::string duration = durationText(*minutes, true, context);
            if (!duration.empty()) answer.card.rows.push_back({"To limit", duration});
        }
        if (const auto energy = car.latest->chargingEnergyIn(); energy && *energy > 0) {
            const std::string added = *energy >= 1000 ? formatRoundedDecimal(*energy / 1000, 2) + " MWh"
                                                      : formatRoundedDecimal(*energy, *energy >= 100 ? 0 : 1) + " kWh";
            answer.card.rows.push_back({"Added", added});
        }
    }
    answer.card.footnote = car.updatedFootnote(context);
    return answer;
}

IntentAnswer locationAnswer(const IntentCar& car, const FormatContext& context) {
    const std::string name = car.displayName();
    IntentAnswer answer;
    answer.card.title = name;
    const auto position = car.coordinate();
    if (!position) {
        answer.said = "I don't know where " + name + " is yet \u2014 it hasn't reported a position.";
        answer.card.symbol = "location.slash";
        answer.card.subtitle = "No position yet";
        return answer;
    }
    const std::string lat = fixed(position->latitude, 4);
    const std::string lon = fixed(position->longitude, 4);
    const std::string spoken = "latitude " + lat + ", longitude " + lon;
    std::string sentence;
    const CarActivity doing = car.activity(context);
    if (doing == CarActivity::outOfContact) {
        sentence = name + " was driving when it last reported; its last position was " + spoken + ".";
        answer.card.subtitle = "Out of contact";
    } else if (doing != CarActivity::driving) {
        sentence = car.place ? name + " is parked at " + *car.place + "." : name + " is parked at " + spoken + ".";
        answer.card.subtitle = car.place ? "Parked at " + *car.place : "Parked";
    } else {
        sentence = name + " is driving";
        const double speed = speedOf(car);
        if (speed > 1) sentence += " at " + spokenSpeed(unitsOf(car).metric, speed, context);
        sentence += "; its last position was " + spoken + ".";
        answer.card.subtitle = "Driving";
    }
    answer.said = prefixOf(car, context) + sentence;
    answer.card.symbol = "mappin.and.ellipse";
    if (car.place) answer.card.rows.push_back({"Place", *car.place});
    answer.card.rows.push_back({"Position", lat + ", " + lon});
    if (const auto time = car.readingTime()) answer.card.rows.push_back({"Seen", relativeAgo(*time, true, context)});
    answer.card.footnote = car.updatedFootnote(context);
    answer.url = geo::pinLink({position->latitude, position->longitude});
    return answer;
}

}  // namespace qv::app::intents
