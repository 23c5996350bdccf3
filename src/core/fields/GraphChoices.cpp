#include "core/fields/GraphChoices.h"

#include <algorithm>
#include <cmath>

#include "core/fields/FieldUnits.h"
#include "core/text/NumberText.h"
#include "core/text/UnitConstants.h"

namespace qv::fields {
namespace {

constexpr double kDefaultHours = 24;
constexpr std::size_t kSeedCount = 4;
// One week less a millisecond: ranges shorter than that offer the week.
constexpr double kWeekMs = 604'799'999;

std::string wholeText(double value) { return std::to_string(std::int64_t(std::trunc(value))); }

}  // namespace

const std::vector<RangePreset>& rangePresets() {
    static const std::vector<RangePreset> presets{
        {"1h", "1h", 1},     {"6h", "6h", 6},      {"24h", "24h", 24},           {"7d", "7d", 168},
        {"30d", "30d", 720}, {"90d", "90d", 2160}, {kCustomPreset, "Custom", 0},
    };
    return presets;
}

const std::vector<DetailLevel>& detailLevels() {
    static const std::vector<DetailLevel> levels{
        {0, "Auto detail"},  {60000, "Every minute"}, {300000, "Every 5 min"}, {600000, "Every 10 min"},
        {3600000, "Hourly"}, {86400000, "Daily"},     {604800000, "Weekly"},   {2592000000, "Monthly"},
    };
    return levels;
}

const std::vector<std::string>& startingGraphFields() {
    static const std::vector<std::string> fields{"BatteryLevel", "RatedRange", "OutsideTemp"};
    return fields;
}

const std::vector<std::string>& seedCandidateFields() {
    static const std::vector<std::string> fields{"BatteryLevel", "RatedRange", "ACChargingPower", "ChargerVoltage",
                                                 "PowerDraw",    "InsideTemp", "OutsideTemp",     "VehicleSpeed"};
    return fields;
}

Window currentWindow(const GraphRange& range, double nowSeconds) {
    if (range.preset == kCustomPreset && range.customTo > range.customFrom)
        return {range.customFrom * 1000, range.customTo * 1000};
    double hours = kDefaultHours;
    for (const auto& preset : rangePresets())
        if (preset.value == range.preset && preset.hours > 0) hours = preset.hours;
    return {hours * -kMsPerHour + nowSeconds * 1000, nowSeconds * 1000};
}

std::string presetKey(const GraphRange& range) {
    if (range.preset != kCustomPreset) return range.preset;
    return wholeText(range.customFrom) + "-" + wholeText(range.customTo);
}

std::string graphTaskKey(std::string_view vin, const GraphRange& range, std::int64_t resolutionMs,
                         const std::vector<std::string>& fields) {
    std::string key = std::string(vin) + "|" + presetKey(range) + "|" + std::to_string(resolutionMs) + "|";
    for (std::size_t i = 0; i < fields.size(); ++i) key += (i ? "," : "") + fields[i];
    return key;
}

bool offerWeek(const GraphRange& range, double nowSeconds) {
    const auto window = currentWindow(range, nowSeconds);
    return range.preset != kWeekPreset && window.to - window.from < kWeekMs;
}

std::string unitsSignature(const std::optional<ServerSettings>& settings) {
    const auto units = unitPreferences(settings);
    return units.distance + "|" + units.temperature + "|" + units.pressure;
}

std::string catalogCacheKey(std::string_view vin) { return "fields|" + std::string(vin); }

std::string statesCacheKey(std::string_view vin, std::string_view presetKey) {
    return "states|" + std::string(vin) + "|" + std::string(presetKey);
}

std::string graphHistoryCacheKey(std::string_view vin, std::string_view field, std::string_view presetKey,
                                 std::int64_t resolutionMs) {
    return "history|" + std::string(vin) + "|" + std::string(field) + "|" + std::string(presetKey) + "|" +
           std::to_string(resolutionMs);
}

std::string detailHistoryCacheKey(std::string_view vin, std::string_view field, double hours) {
    return "history|" + std::string(vin) + "|" + std::string(field) + "|" + fixedNumberText(hours, 1) + "h";
}

std::vector<std::string> graphableFields(const std::optional<Latest>& latest) {
    std::vector<std::string> names;
    if (!latest || !latest->data) return names;
    for (const auto& [name, entry] : *latest->data)
        if (entry.v && (entry.v->asNumber() || entry.v->asBool())) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

AddAllResult addAllFields(const std::vector<std::string>& graphable) {
    if (graphable.size() <= kMaxGraphFields) return {graphable, std::nullopt};
    std::vector<std::string> first(graphable.begin(), graphable.begin() + std::ptrdiff_t(kMaxGraphFields));
    return {std::move(first), "Added the first " + std::to_string(kMaxGraphFields) + " of " +
                                  std::to_string(graphable.size()) + " fields \u2014 this page charts at most " +
                                  std::to_string(kMaxGraphFields) + " at once; the web app draws them all."};
}

std::vector<std::string> toggleGraphField(std::vector<std::string> fields, std::string_view field) {
    if (const auto found = std::find(fields.begin(), fields.end(), field); found != fields.end())
        fields.erase(found);
    else if (fields.size() < kMaxGraphFields)
        fields.emplace_back(field);
    return fields;
}

std::vector<std::string> removeGraphField(std::vector<std::string> fields, std::string_view field) {
    std::erase(fields, field);
    return fields;
}

std::vector<std::string> addNewestGraphField(std::vector<std::string> fields, std::string_view field) {
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) return fields;
    fields.emplace_back(field);
    if (fields.size() > kMaxGraphFields) fields.erase(fields.begin(), fields.end() - std::ptrdiff_t(kMaxGraphFields));
    return fields;
}

std::optional<std::vector<std::string>> seededGraphFields(const std::vector<std::string>& graphable) {
    std::vector<std::string> picked;
    for (const auto& field : seedCandidateFields())
        if (std::find(graphable.begin(), graphable.end(), field) != graphable.end()) picked.push_back(field);
    if (picked.empty()) return std::nullopt;
    if (picked.size() > kSeedCount) picked.resize(kSeedCount);
    return picked;
}

}  // namespace qv::fields
