#include "core/model/AutomationsAnswer.h"

namespace qv {
namespace {

bool isRecordKey(std::string_view key) {
    bool found = false;
    applyFields(Automation::fields, [&](const auto&... f) { ((found = found || f.key == key), ...); });
    return found;
}

}  // namespace

Automation::Object otherAutomationKeys(const Json& object) {
    Automation::Object kept;
    if (!object.is_object()) return kept;
    for (const auto& [key, value] : object.items())
        if (!isRecordKey(key)) kept.insert_or_assign(key, JSONValue::fromJson(value));
    return kept;
}

Json automationBody(const Automation& automation, const Automation::Object& otherKeys) {
    Json body = toJson(automation);
    // A key of the record stays as the record has it, absent included.
    for (const auto& [key, value] : otherKeys)
        if (!isRecordKey(key)) body[key] = value.toJson();
    return body;
}

AutomationsAnswer AutomationsAnswer::readJson(const Json& json) {
    AutomationsAnswer answer;
    answer.response = fromJson<AutomationsResponse>(json);
    const Json* list = json.is_object() ? detail::findKey(json, "automations") : nullptr;
    if (!list || !list->is_array()) return answer;
    for (const Json& object : *list) {
        const Json* id = object.is_object() ? detail::findKey(object, "id") : nullptr;
        if (!id || !id->is_number()) continue;
        auto kept = otherAutomationKeys(object);
        if (!kept.empty()) answer.otherKeys[id->get<std::int64_t>()] = std::move(kept);
    }
    return answer;
}

Json AutomationsAnswer::writeJson() const {
    Json json = toJson(response);
    if (auto found = json.find("automations"); found != json.end() && found->is_array())
        for (Json& object : *found)
            if (auto id = object.find("id"); id != object.end() && id->is_number())
                if (auto kept = otherKeys.find(id->get<std::int64_t>()); kept != otherKeys.end())
                    for (const auto& [key, value] : kept->second) object[key] = value.toJson();
    return json;
}

}  // namespace qv
