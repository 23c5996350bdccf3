#include "app/alerts/NotifySettings.h"

#include "core/text/DateText.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::app::pages {

const std::vector<PlanChoice>& setupPlans() {
    static const std::vector<PlanChoice> plans{
        {"essential", "Essential"}, {"balanced", "Balanced"}, {"everything", "Everything"}};
    return plans;
}

std::optional<std::string> setupPlanLabel(const std::string& key) {
    for (const auto& plan : setupPlans())
        if (key == plan.key) return plan.label;
    return std::nullopt;
}

std::string currentPlan(const std::optional<ServerSettings>& settings) {
    return settings && settings->notify_plan ? *settings->notify_plan : "custom";
}

const std::vector<SettingChoice>& carAlertChoices() {
    static const std::vector<SettingChoice> choices{
        {"none", "Off"}, {"warning", "Warnings"}, {"serious", "Serious"}, {"critical", "Critical"}};
    return choices;
}

const std::vector<SettingChoice>& channelChoices() {
    static const std::vector<SettingChoice> choices{{"push", "Push"}, {"email", "Email"}, {"both", "Both"}};
    return choices;
}

std::string carAlertsValue(const std::optional<ServerSettings>& settings) {
    const auto value = settings ? settings->notify_min_severity : std::nullopt;
    if (!value) return "none";
    return *value == "info" ? "warning" : *value;
}

std::string channelValue(const std::optional<ServerSettings>& settings) {
    const auto value = settings ? settings->notify_channel : std::nullopt;
    return value.value_or("push");
}

std::string carAlertsSavedText(const std::string& value) {
    return value == "none" ? "Car alerts off" : "Car alerts saved";
}

std::string channelSavedText(const std::string& value) {
    if (value == "both") return "Alerts by push and email";
    if (value == "email") return "Alerts by email";
    return "Alerts by push";
}

std::optional<double> snoozedUntil(const std::optional<ServerSettings>& settings, const std::string& vin,
                                   double nowMs) {
    if (!settings || !settings->notify_snooze) return std::nullopt;
    const auto it = settings->notify_snooze->find(vin);
    if (it == settings->notify_snooze->end() || !(it->second > nowMs)) return std::nullopt;
    return it->second;
}

std::string snoozeEndText(double endMs, const FormatContext& context) {
    // The weekday and the time as the member's locale writes them ("Tue 3:45 PM", "Di., 15:45").
    return formatDateSkeleton(endMs, "Ejm", context).value_or(std::string(kMissing));
}

bool isCarNotified(const std::optional<ServerSettings>& settings, const std::string& vin) {
    if (!settings || !settings->notify_cars) return true;
    const auto it = settings->notify_cars->find(vin);
    return it == settings->notify_cars->end() || it->second;
}

std::string planConfirmTitle(const std::optional<std::string>& label) {
    return "Switch to " + label.value_or("this plan") + "?";
}

std::string planConfirmButton(const std::optional<std::string>& label, const std::string& key) {
    return "Use " + label.value_or(key);
}

std::string planFooter(const std::string& matchingKey) {
    const std::string lead = matchingKey == "custom"
                                 ? "Custom: your own mix. Pick a plan to start from, or change single alerts below."
                                 : "Fine-tune single alerts below; any change makes it your own mix.";
    return lead + " On a notification, Snooze 3 h or Mute until tomorrow quiets that car for a while.";
}

}  // namespace qv::app::pages
