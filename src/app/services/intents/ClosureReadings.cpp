// The locks-and-closures and the tyre pressure answers.

#include <algorithm>
#include <array>
#include <cctype>

#include "app/services/intents/IntentReadings.h"
#include "app/services/intents/SpokenUnits.h"

namespace qv::app::intents {
namespace {

// A wheel this far under its cold reference (bar) counts as low.
constexpr double kLowBar = -0.2;
constexpr double kCybertruckReferenceBar = 3.45;
constexpr double kReferenceBar = 2.9;

std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string withoutArticles(const std::string& item) {
    std::string out = item;
    for (auto at = out.find("the "); at != std::string::npos; at = out.find("the ")) out.erase(at, 4);
    return out;
}

struct Wheel {
    const char* code;
    const char* label;
};
constexpr std::array<Wheel, 4> kWheels = {
    {{"Fl", "front left"}, {"Fr", "front right"}, {"Rl", "rear left"}, {"Rr", "rear right"}}};

}  // namespace

IntentAnswer locksAnswer(const IntentCar& car, const FormatContext& context) {
    const std::string name = car.displayName();
    const auto locked = car.latest ? car.latest->boolean("Locked") : std::nullopt;
    const auto open = car.openThings();
    std::string text = name + (locked ? (*locked ? " is locked" : " is unlocked") : " hasn't said whether it's locked");
    if (!open) {
        text += ".";
    } else if (open->empty()) {
        text += locked == true ? " and everything is closed." : ". Everything is closed.";
    } else {
        const std::string joined = spokenList(*open);
        text += locked == true ? ", but " + joined : ". " + capitalised(joined);
        const bool plural = open->size() > 1 || open->front().ends_with("windows");
        text += plural ? " are open." : " is open.";
    }
    const auto sentry = car.sentryOn();
    if (sentry) text += *sentry ? " Sentry Mode is on." : " Sentry Mode is off.";

    IntentAnswer answer;
    answer.said = car.stalenessPrefix(context).value_or("") + text;
    answer.card.symbol = locked == false ? "lock.open.fill" : "lock.fill";
    answer.card.title = name;
    answer.card.subtitle = locked ? (*locked ? "Locked" : "Unlocked") : "Lock state unknown";
    if (locked) answer.card.rows.push_back({"Doors", *locked ? "Locked" : "Unlocked", !*locked});
    if (open) {
        std::string items;
        for (const auto& item : *open) items += (items.empty() ? "" : ", ") + withoutArticles(item);
        answer.card.rows.push_back({"Open", open->empty() ? "Nothing" : capitalised(items), !open->empty()});
    }
    if (sentry) answer.card.rows.push_back({"Sentry", *sentry ? "On" : "Off"});
    answer.card.footnote = car.updatedFootnote(context);
    return answer;
}

IntentAnswer tyresAnswer(const IntentCar& car, const FormatContext& context) {
    const std::string name = car.displayName();
    IntentAnswer answer;
    answer.card.symbol = "tirepressure";
    answer.card.title = name;

    struct Present {
        const Wheel* wheel;
        double bar;
        bool low;
    };
    std::string carType = car.text("CarType").value_or("");
    std::transform(carType.begin(), carType.end(), carType.begin(), [](unsigned char c) { return std::tolower(c); });
    const double fallback = carType.find("cybertruck") != std::string::npos ? kCybertruckReferenceBar : kReferenceBar;
    const auto signalReference = [&](const char* code) -> std::optional<double> {
        const auto value = car.number(code[0] == 'F' ? "TpmsRcpFront" : "TpmsRcpRear");
        if (value && *value > 0) return value;
        return std::nullopt;
    };
    std::vector<Present> present;
    for (const Wheel& wheel : kWheels) {
        const auto bar = car.number(std::string("TpmsPressure") + wheel.code);
        if (!bar) continue;
        const auto reference = signalReference(wheel.code);
        const bool low = *bar - reference.value_or(fallback) <= kLowBar ||
                         (car.latest && car.latest->boolean(std::string("TpmsSoftWarning") + wheel.code) == true);
        present.push_back({&wheel, *bar, low});
    }
    if (present.empty()) {
        answer.said = name + " hasn't reported its tyre pressures yet.";
        answer.card.subtitle = "No tyre pressures yet";
        return answer;
    }

    const std::string unit = intentUnits(car.summary.settings ? &*car.summary.settings : nullptr).pressureUnit;
    const std::string unitWord = unit == "kPa" ? "kilopascals" : unit;
    std::string sentence = name + "'s tyres: ";
    std::vector<std::string> low;
    for (std::size_t i = 0; i < present.size(); ++i) {
        sentence +=
            (i ? ", " : "") + std::string(present[i].wheel->label) + " " + pressureText(unit, present[i].bar, context);
        if (present[i].low) low.emplace_back(present[i].wheel->label);
        answer.card.rows.push_back({capitalised(present[i].wheel->label),
                                    pressureText(unit, present[i].bar, context) + " " + unit, present[i].low});
    }
    sentence += " " + unitWord + ".";
    if (!low.empty())
        sentence += " The " + spokenList(low) + (low.size() == 1 ? " looks" : " look") + " low.";
    else if (present.size() == kWheels.size())
        sentence += " All four look fine.";
    answer.said = car.stalenessPrefix(context).value_or("") + sentence;
    answer.card.subtitle = low.empty() ? "Tyre pressures" : std::to_string(low.size()) + " low";
    answer.card.footnote = "Cold reference " + pressureText(unit, signalReference("F").value_or(fallback), context) +
                           " front \u00B7 " + pressureText(unit, signalReference("R").value_or(fallback), context) +
                           " rear " + unit;
    return answer;
}

}  // namespace qv::app::intents
