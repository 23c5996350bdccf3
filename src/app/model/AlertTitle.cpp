#include "app/model/AlertTitle.h"

#include <algorithm>
#include <map>

#include "app/model/ReadableText.h"

namespace qv::app::notify {
namespace {

bool isKey(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// "Drive Ended" as a sentence: later words lose their capital unless the
// whole word is capitals ("Drive ended", "TPMS warning").
std::string sentenceCase(std::string words) {
    bool wordStart = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i - 1] == ' ') wordStart = true;
        if (!wordStart || words[i] == ' ') continue;
        wordStart = false;
        const std::size_t end = std::min(words.find(' ', i), words.size());
        const bool allCapitals = std::all_of(words.begin() + long(i), words.begin() + long(end),
                                             [](unsigned char c) { return !std::islower(c); });
        if (!allCapitals || end - i == 1) words[i] = char(std::tolower(static_cast<unsigned char>(words[i])));
    }
    return words;
}

const std::map<std::string, std::string>& titles() {
    static const std::map<std::string, std::string> table{
        {"antiMold", "Anti Mold"},
        {"arrivalLow", "Low battery on arrival"},
        {"automationRan", "Automation ran"},
        {"awakeDrain", "Battery draining"},
        {"batteryAbove", "Battery charged"},
        {"batteryBelow", "Battery low"},
        {"cabinHot", "Cabin hot"},
        {"carMoved", "Car moved"},
        {"chargeAlmostDone", "Charge almost done"},
        {"chargeComplete", "Charge complete"},
        {"chargeStart", "Charging started"},
        {"chargeStop", "Charging stopped"},
        {"climateOn", "Climate on"},
        {"dailySummary", "Daily summary"},
        {"destinationChanged", "Destination set"},
        {"doorOpen", "Door opened"},
        {"doorOpened", "Door opened"},
        {"drainToday", "Battery drain today"},
        {"driveEnd", "Drive ended"},
        {"driveStart", "Drive started"},
        {"fastChargeIdle", "Fast charger idle"},
        {"leftOpen", "Left open"},
        {"leftUnlocked", "Left unlocked"},
        {"notPluggedHome", "Not plugged in at home"},
        {"odometerMilestone", "Odometer milestone"},
        {"offlineFor", "Car offline"},
        {"pluggedIn", "Plugged in"},
        {"portOpen", "Charge port open"},
        {"rainWindows", "Rain coming"},
        {"rangeBelow", "Range low"},
        {"sentryOffAway", "Sentry off while away"},
        {"sentryTrigger", "Sentry"},
        {"softwareUpdate", "Software update"},
        {"speedAbove", "Speed alert"},
        {"tpms", "Tyre pressure warning"},
        {"tyreLeak", "Tyre leak"},
        {"tyrePressureBelow", "Tyre pressure low"},
        {"unlocked", "Unlocked"},
        {"updateInstalled", "Software update installed"},
        {"userPresent", "Someone got in"},
        {"weeklySummary", "Weekly summary"},
        {"windowsOpen", "Windows open"},
    };
    return table;
}

}  // namespace

std::optional<std::string> ruleTitle(const std::string& rule) {
    const auto found = titles().find(rule);
    if (found == titles().end()) return std::nullopt;
    return found->second;
}

std::string alertTitle(const std::optional<std::string>& name, const std::optional<std::string>& rule) {
    if (name && !name->empty() && !isKey(*name)) return *name;
    if (rule)
        if (auto title = ruleTitle(*rule)) return *title;
    if (!name || name->empty()) return "Quorvel";
    if (auto title = ruleTitle(*name)) return *title;
    return sentenceCase(humanizedText(*name));
}

}  // namespace qv::app::notify
