#include "app/services/GraphPreferences.h"

#include "core/fields/GraphChoices.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app {

std::optional<std::vector<std::string>> graphFieldsFrom(const Json& stored) {
    if (!stored.is_array()) return std::nullopt;
    std::vector<std::string> fields;
    for (const auto& element : stored) {
        if (!element.is_string()) return std::nullopt;
        fields.push_back(element.get<std::string>());
    }
    return fields;
}

std::optional<std::int64_t> graphResolutionFrom(const Json& stored) {
    if (!stored.is_number_integer()) return std::nullopt;
    return stored.get<std::int64_t>();
}

std::optional<std::vector<std::string>> GraphPreferences::fields() {
    return graphFieldsFrom(prefs::get(prefs::graphFields));
}

WriteResult GraphPreferences::setFields(const std::vector<std::string>& fields) {
    // Both callers say when the disk refused the choice: dropped then, it
    // never lands later without a word.
    return prefs::set(prefs::graphFields, Json(fields), IfRefused::drop);
}

WriteResult GraphPreferences::addField(const std::string& field) {
    const auto stored = fields().value_or(std::vector<std::string>{});
    const auto updated = fields::addNewestGraphField(stored, field);
    if (updated == stored) return {};
    return setFields(updated);
}

std::string GraphPreferences::preset() { return prefs::get(prefs::graphPreset); }
WriteResult GraphPreferences::setPreset(const std::string& preset) { return prefs::set(prefs::graphPreset, preset); }
bool GraphPreferences::combined() { return prefs::get(prefs::graphCombined); }
WriteResult GraphPreferences::setCombined(bool combined) { return prefs::set(prefs::graphCombined, combined); }
bool GraphPreferences::linkedCursor() { return prefs::get(prefs::graphSync); }
WriteResult GraphPreferences::setLinkedCursor(bool linked) { return prefs::set(prefs::graphSync, linked); }

std::int64_t GraphPreferences::resolutionMs() {
    return graphResolutionFrom(prefs::get(prefs::graphRes)).value_or(fields::kDefaultDetailMs);
}

WriteResult GraphPreferences::setResolutionMs(std::int64_t ms) { return prefs::set(prefs::graphRes, Json(ms)); }

}  // namespace qv::app
