#include "app/alerts/RuleEditing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "core/text/LocaleNumbers.h"

namespace qv::app::pages {
namespace {

constexpr double kKilometresPerMile = 1.609344;
constexpr double kPsiPerBar = 14.5038;
constexpr double kKpaPerBar = 100;
constexpr double kFallbackSuggestion = 20;

bool mphInKilometres(const RuleDef& def, const MemberUnits& units) {
    return def.unit == "mph" && units.distance == "km";
}

double roundToStep(double value, double step) { return std::round(value / step) * step; }

// A converted suggestion reads as a round figure.
double roundFigure(double value) {
    const double size = std::fabs(value);
    if (size >= 1000) return roundToStep(value, 1000);
    if (size >= 100) return roundToStep(value, 10);
    if (size >= 20) return roundToStep(value, 5);
    return std::round(value * 10) / 10;
}

const double* numberOf(const RuleValues& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : it->second.asNumber();
}

// The member's decimal separator for the point the figure was written with.
std::string withMembersSeparator(std::string figure) {
    std::replace(figure.begin(), figure.end(), '.', localeDecimalSeparator());
    return figure;
}

std::string thresholdFigureText(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return withMembersSeparator(std::string(text, written.ptr));
}

std::string thresholdRangeText(const RuleDef& def, const MemberUnits& units) {
    const ThresholdRange range = thresholdRange(def, units);
    const std::string unit = unitLabel(def, units);
    if (unit == ":00") return "Use an hour from 1 to 23 (0 turns it off).";
    if (range.low == 0) return "Use a figure above 0 (0 turns it off).";
    return "Use " + thresholdFigureText(range.low) + " to " + thresholdFigureText(range.high) +
           (unit.empty() ? "" : " ") + unit + " (0 turns it off).";
}

}  // namespace

std::vector<std::pair<std::string, std::vector<RuleDef>>> ruleGroups(const std::vector<RuleDef>& defs) {
    std::vector<std::pair<std::string, std::vector<RuleDef>>> groups;
    for (const auto& def : defs) {
        const std::string name = def.group.value_or("Other");
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == name; });
        if (it == groups.end()) it = groups.insert(groups.end(), {name, {}});
        it->second.push_back(def);
    }
    return groups;
}

bool isThresholdRule(const RuleDef& def) { return def.type == "number"; }

bool isRuleOn(const RuleDef& def, const RuleValues& values) {
    const auto it = values.find(def.key);
    if (it == values.end()) return false;
    if (isThresholdRule(def)) {
        const double* number = it->second.asNumber();
        return number && *number > 0;
    }
    const bool* flag = it->second.asBool();
    return flag && *flag;
}

std::string unitLabel(const RuleDef& def, const MemberUnits& units) {
    if (!def.unit) return {};
    if (*def.unit == "mph") return units.distance == "km" ? "km/h" : "mph";
    if (*def.unit == "dist") return units.distance;
    if (*def.unit == "press") return units.pressure;
    if (*def.unit == "hour") return ":00";
    return *def.unit;
}

double displayValue(const RuleDef& def, double stored, const MemberUnits& units) {
    return mphInKilometres(def, units) ? std::round(stored * kKilometresPerMile) : stored;
}

double storedValue(const RuleDef& def, double typed, const MemberUnits& units) {
    const double value = mphInKilometres(def, units) ? typed / kKilometresPerMile : typed;
    return std::round(value * 100) / 100;
}

double suggestedValue(const RuleDef& def, const MemberUnits& units) {
    if (!def.suggest || !(*def.suggest > 0)) {
        double base = 0;
        if (def.suggest)
            base = *def.suggest;
        else if (def.defaultValue && def.defaultValue->asNumber())
            base = *def.defaultValue->asNumber();
        return base > 0 ? base : kFallbackSuggestion;
    }
    const double given = *def.suggest;
    double converted = given;
    if (def.unit == "dist" && units.distance != "km") converted = given / kKilometresPerMile;
    if (def.unit == "press" && units.pressure == "psi") converted = given * kPsiPerBar;
    if (def.unit == "press" && units.pressure == "kPa") converted = given * kKpaPerBar;
    return converted == given ? given : roundFigure(converted);
}

std::string thresholdText(const RuleDef& def, const RuleValues& values, const MemberUnits& units) {
    const double* number = numberOf(values, def.key);
    if (!number || *number == 0) return {};
    // Shown as it is typed back: the member's separator, no grouping, so
    // that the field reads its own text as the same number.
    const double shown = displayValue(def, *number, units);
    const bool whole = shown == std::trunc(shown) || std::fabs(shown) >= 100;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed, whole ? 0 : 1);
    std::string figure(text, written.ptr);
    if (!whole && figure.ends_with(".0")) figure.resize(figure.size() - 2);
    return withMembersSeparator(std::move(figure));
}

ThresholdRange thresholdRange(const RuleDef& def, const MemberUnits& units) {
    static const std::map<std::string, ThresholdRange> byLabel{
        {"%", {1, 100}},   {"mph", {5, 200}}, {"km/h", {5, 320}}, {"km", {1, 1500}}, {"mi", {1, 930}},
        {"bar", {0.5, 6}}, {"psi", {7, 87}},  {"kPa", {50, 600}}, {":00", {1, 23}},
    };
    const auto found = byLabel.find(unitLabel(def, units));
    return found == byLabel.end() ? ThresholdRange{0, 999999} : found->second;
}

ThresholdEntry readThreshold(const RuleDef& def, const std::string& text, const MemberUnits& units) {
    if (text.empty()) return {};
    // The member's separator or a point, as every box reads its figures.
    std::string figure = text;
    if (const char separator = localeDecimalSeparator(); separator != '.' && figure.find('.') == std::string::npos)
        std::replace(figure.begin(), figure.end(), separator, '.');
    double value = 0;
    const char* end = figure.data() + figure.size();
    const auto [stop, error] = std::from_chars(figure.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return {0, "Not a number. " + thresholdRangeText(def, units)};
    if (value == 0) return {0, {}};
    const ThresholdRange range = thresholdRange(def, units);
    const bool wholeHour = unitLabel(def, units) != ":00" || value == std::trunc(value);
    if (value < range.low || value > range.high || !wholeHour) return {value, thresholdRangeText(def, units)};
    return {value, {}};
}

void setThresholdOn(const RuleDef& def, bool on, RuleValues& values, const MemberUnits& units) {
    values[def.key] = JSONValue::number(on ? suggestedValue(def, units) : 0);
}

void setGroupRules(const std::vector<RuleDef>& rules, bool on, RuleValues& values, const MemberUnits& units) {
    for (const auto& def : rules) {
        if (!isThresholdRule(def)) {
            values[def.key] = JSONValue::boolean(on);
        } else if (!on) {
            values[def.key] = JSONValue::number(0);
        } else if (!isRuleOn(def, values)) {
            values[def.key] = JSONValue::number(suggestedValue(def, units));
        }
    }
}

}  // namespace qv::app::pages
