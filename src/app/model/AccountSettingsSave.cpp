#include "app/model/AccountSettingsSave.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "core/model/ServerSettings.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/CachedAnswers.h"
#include "core/store/Preferences.h"

namespace qv::app {
namespace {

// Unit choices that a demo session keeps on the client, with their only values.
struct UnitChoice {
    std::string_view key;
    std::array<std::string_view, 3> values;
};
constexpr UnitChoice kDemoUnitChoices[] = {
    {"units_distance", {"mi", "km", ""}},
    {"units_temp", {"C", "F", ""}},
    {"units_pressure", {"bar", "psi", "kPa"}},
};

bool isDemoUnit(const std::string& key, const JSONValue& value) {
    const std::string* text = value.asString();
    if (!text || text->empty()) return false;
    for (const auto& unit : kDemoUnitChoices)
        if (unit.key == key) return std::find(unit.values.begin(), unit.values.end(), *text) != unit.values.end();
    return false;
}

bool isUnitKey(const std::string& key) {
    return std::any_of(std::begin(kDemoUnitChoices), std::end(kDemoUnitChoices),
                       [&](const auto& unit) { return unit.key == key; });
}

}  // namespace

ServerSettings saveAccountSettings(const API& api, const std::map<std::string, JSONValue>& patch) {
    const bool onlyDemoUnits = prefs::get(prefs::isDemo) && !patch.empty() &&
                               std::all_of(patch.begin(), patch.end(),
                                           [](const auto& entry) { return isDemoUnit(entry.first, entry.second); });
    if (onlyDemoUnits) {
        // The demo is read-only on the server: the member's units live here.
        const WriteResult written = prefs::edit(prefs::Suite::shared, [patch](prefs::Edit& edit) {
            Json units = edit.get(prefs::demoUnits);
            const bool allTexts = units.is_object() && std::all_of(units.begin(), units.end(),
                                                                   [](const Json& value) { return value.is_string(); });
            if (!allTexts) units = Json::object();
            for (const auto& [key, value] : patch) units[key] = *value.asString();
            edit.set(prefs::demoUnits, units);
        });
        resetCachedAnswers();
        // The choice holds for this run only: the save is no success.
        if (!written) throw std::runtime_error("Couldn't save your settings: " + written.reason());
        return fetchSettings(api);
    }

    ServerSettings settings = saveSettings(api, patch);
    // Cached pages show numbers in the old units.
    if (std::any_of(patch.begin(), patch.end(), [](const auto& entry) { return isUnitKey(entry.first); }))
        resetCachedAnswers();
    return settings;
}

}  // namespace qv::app
