#include "app/services/notify/NotifyGate.h"

#include <algorithm>

#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::notify {
namespace {

constexpr int kCriticalRank = 3;
constexpr int kNoRank = 99;

const JSONValue* member(const std::optional<JSONValue>& data, const std::string& name) {
    if (!data) return nullptr;
    const auto* object = data->asObject();
    if (!object) return nullptr;
    auto found = object->find(name);
    return found == object->end() ? nullptr : &found->second;
}

bool listed(const prefs::Texts& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A stored map with any value that is not a number counts as no snooze at all.
double snoozedUntil(const std::string& vin) {
    const Json snooze = prefs::get(prefs::notifySnooze);
    if (!snooze.is_object()) return 0;
    for (const auto& [key, until] : snooze.items())
        if (!until.is_number()) return 0;
    auto found = snooze.find(vin);
    return found == snooze.end() ? 0 : found->get<double>();
}

}  // namespace

std::optional<int> severityRank(const std::string& severity) {
    if (severity == "info") return 0;
    if (severity == "warning") return 1;
    if (severity == "serious") return 2;
    if (severity == "critical") return kCriticalRank;
    if (severity == "none") return kNoRank;
    return std::nullopt;
}

bool shouldNotifyLocally(const GateInput& input, double nowMs) {
    if (prefs::get(prefs::isDemo)) return false;
    if (prefs::get(prefs::notifyChannel) == "email") return false;
    if (input.vin) {
        if (listed(prefs::get(prefs::notifyMutedVins), *input.vin)) return false;
        if (input.severity.value_or("") != "critical" && snoozedUntil(*input.vin) > nowMs) return false;
    }
    if (input.rule) {
        const prefs::Texts disabled = prefs::has(prefs::notifyDisabledRules) ? prefs::get(prefs::notifyDisabledRules)
                                                                             : prefs::Texts{"automationRan"};
        if (listed(disabled, *input.rule)) return false;
    }
    if (input.notifyFlag) return true;
    const std::string minimum = input.minSeverity.value_or(prefs::get(prefs::notifyMinSeverity));
    const int threshold = severityRank(minimum).value_or(kNoRank);
    if (threshold > kCriticalRank) return false;
    const auto rank = severityRank(input.severity.value_or("info"));
    return rank && *rank >= threshold && *rank >= 1;
}

bool eventNotifyFlag(const std::optional<JSONValue>& data) {
    const JSONValue* flag = member(data, "notify");
    if (!flag) return false;
    if (const double* number = flag->asNumber()) return *number != 0;
    if (const std::string* text = flag->asString()) return !text->empty();
    if (const bool* value = flag->asBool()) return *value;
    return flag->asObject() || flag->asArray();
}

std::optional<std::string> eventRuleKey(const std::optional<JSONValue>& data) {
    const JSONValue* rule = member(data, "rule");
    if (!rule || !rule->asString()) return std::nullopt;
    return *rule->asString();
}

std::vector<Metric> artworkMetricsFromPayload(const std::optional<JSONValue>& data) {
    std::vector<Metric> metrics;
    const JSONValue* list = member(data, "artworkMetrics");
    if (!list || !list->asArray()) return metrics;
    const auto& elements = *list->asArray();
    for (std::size_t i = 0; i < elements.size() && i < 3; ++i) {
        std::optional<JSONValue> element = elements[i];
        const JSONValue* label = member(element, "label");
        const JSONValue* value = member(element, "value");
        if (label && value && label->asString() && value->asString())
            metrics.push_back({*label->asString(), *value->asString()});
    }
    return metrics;
}

}  // namespace qv::app::notify
