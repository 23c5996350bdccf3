#pragma once
// Notification plan, per-car snoozes and rules. The answers are returned as
// read: the caller that asked keeps them (the app's account settings mirror
// them for the alert gate).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Lenient.h"
#include "core/model/RecordDeclarations.h"
#include "core/net/ApiAnswers.h"

namespace qv {

class API;

NotifyPlanResult setNotifyPlan(const API& api, const std::string& plan);
// Every car's snooze as the server holds it after the change.
std::map<std::string, double> setNotifySnooze(const API& api, std::string_view vin, double until);
ServerSettings saveNotifyRules(const API& api, const std::map<std::string, JSONValue>& rules);
// Rule ids whose value is not on (true, or a number above 0), sorted.
std::vector<std::string> rulesOff(const std::map<std::string, JSONValue>& rules);

}  // namespace qv
