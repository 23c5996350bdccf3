#pragma once
// What the set-up card and the rules page read from the member's notification
// settings, and the texts their outcomes show.

#include <optional>
#include <string>
#include <vector>

#include "core/model/ServerSettings.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {

struct PlanChoice {
    const char* key;
    const char* label;
};
// The card's three plans, in order; "custom" (no plan) has no segment.
const std::vector<PlanChoice>& setupPlans();
std::optional<std::string> setupPlanLabel(const std::string& key);

// `notify_plan`, or "custom" without settings or plan.
std::string currentPlan(const std::optional<ServerSettings>& settings);

struct SettingChoice {
    const char* value;
    const char* label;
};
// "Off", "Warnings", "Serious", "Critical".
const std::vector<SettingChoice>& carAlertChoices();
// "Push", "Email", "Both".
const std::vector<SettingChoice>& channelChoices();
// "info" reads as "warning"; absent as "none".
std::string carAlertsValue(const std::optional<ServerSettings>& settings);
std::string channelValue(const std::optional<ServerSettings>& settings);
std::string carAlertsSavedText(const std::string& value);
std::string channelSavedText(const std::string& value);

// The end of the car's snooze in ms when it lies after `nowMs`.
std::optional<double> snoozedUntil(const std::optional<ServerSettings>& settings, const std::string& vin, double nowMs);
// "Tue 3:45 PM" in English: the weekday and the time in the locale's own pattern.
std::string snoozeEndText(double endMs, const FormatContext& context = {});

// True unless `notify_cars` says false for the car.
bool isCarNotified(const std::optional<ServerSettings>& settings, const std::string& vin);

// "Switch to Balanced?" / "Use Balanced" for a plan with a label (or its key).
std::string planConfirmTitle(const std::optional<std::string>& label);
std::string planConfirmButton(const std::optional<std::string>& label, const std::string& key);
inline constexpr const char* kPlanConfirmMessage =
    "This replaces your own mix of notifications. Figures you set for alerts the plan keeps stay as they are.";

// The rules page's Plan footer for the plan the values match.
std::string planFooter(const std::string& matchingKey);

}  // namespace qv::app::pages
