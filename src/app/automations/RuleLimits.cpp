#include "app/automations/RuleLimits.h"

#include <array>
#include <cmath>

#include "app/automations/PlaceForm.h"
#include "core/fields/FieldUnits.h"

namespace qv::app::pages {
namespace {

struct ArgumentBound {
    std::string_view argument;
    NumberRange range;
};

// What the car takes for each numeric argument an action may carry; the
// temperatures in °C, as the server stores them.
constexpr std::array<ArgumentBound, 17> kArgumentBounds{{
    {"driver_temp", {15, 28, false}},
    {"passenger_temp", {15, 28, false}},
    {"percent", {50, 100, true}},
    {"charging_amps", {1, 48, true}},
    {"volume", {0, 11, false}},
    {"limit_mph", {50, 90, true}},
    {"seconds", {0, std::nullopt, false}},
    {"time", {0, 1439, true}},
    {"departure_time", {0, 1439, true}},
    {"offset_sec", {0, std::nullopt, true}},
    {"level", {0, 3, true}},
    {"seat_cooler_level", {0, 3, true}},
    {"cop_temp", {0, 2, true}},
    {"climate_keeper_mode", {0, 3, true}},
    {"seat_position", {0, 8, true}},
    {"auto_seat_position", {1, 2, true}},
    {"id", {1, std::nullopt, true}},
}};

bool isSetPointField(std::string_view field) {
    return field == "HvacLeftTemperatureRequest" || field == "HvacRightTemperatureRequest";
}

// A little room for the round trip through the member's units (59 °F is
// 15 °C give or take the last bit).
bool inside(const NumberRange& range, double value) {
    const auto slack = [](double bound) { return 1e-9 * std::max(1.0, std::fabs(bound)); };
    if (range.lowest && value < *range.lowest - slack(*range.lowest)) return false;
    if (range.highest && value > *range.highest + slack(*range.highest)) return false;
    return true;
}

// "Enter a number from 15 to 28 °C.", with the bounds in the member's units.
std::string rangeSentence(const NumberRange& shown, const std::string& unit, NumberStyle style) {
    const std::string what = shown.whole ? "a whole number" : "a number";
    const std::string suffix = unit.empty() ? std::string() : " " + unit;
    const auto text = [&](double value) { return plainNumberText(value, style); };
    if (shown.lowest && shown.highest)
        return "Enter " + what + " from " + text(*shown.lowest) + " to " + text(*shown.highest) + suffix + ".";
    if (shown.lowest) return "Enter " + what + " of at least " + text(*shown.lowest) + suffix + ".";
    if (shown.highest) return "Enter " + what + " of at most " + text(*shown.highest) + suffix + ".";
    return "Enter " + what + ".";
}

NumberRange shownRange(const NumberRange& range, const std::function<double(double)>& toMember) {
    NumberRange shown = range;
    if (range.lowest) shown.lowest = toMember(*range.lowest);
    if (range.highest) shown.highest = toMember(*range.highest);
    return shown;
}

}  // namespace

std::optional<NumberRange> fieldValueRange(std::string_view field) {
    const auto unit = fields::serverUnitOf(field);
    if (!unit || unit->empty()) return std::nullopt;
    if (isSetPointField(field)) return NumberRange{15, 28, false};
    // Drive units run far hotter than the cabin or the pack.
    if (*unit == "°C") return field.starts_with("Di") ? NumberRange{-50, 200, false} : NumberRange{-50, 100, false};
    if (*unit == "%") return NumberRange{0, 100, false};
    if (*unit == "bar") return NumberRange{0, 10, false};
    if (*unit == "mph" || *unit == "mi/hr") return NumberRange{0, 250, false};
    if (*unit == "°") return NumberRange{0, 360, false};
    if (*unit == "mi" || *unit == "h" || *unit == "min" || *unit == "mm") return NumberRange{0, std::nullopt, false};
    return NumberRange{};  // a number of any size
}

std::optional<NumberRange> argumentRange(std::string_view argument) {
    for (const auto& bound : kArgumentBounds)
        if (bound.argument == argument) return bound.range;
    return std::nullopt;
}

std::string comparisonProblem(const std::string& field, const std::string& op, const EditText& value,
                              const RuleContext& context) {
    if (!opTakesValue(op) || value.untouched()) return {};
    const auto range = fieldValueRange(field);
    if (!range) return {};
    const auto shown = shownRange(
        *range, [&](double bound) { return fields::serverValueToUserUnits(field, context.settings, bound).value; });
    const std::string unit = fields::serverValueToUserUnits(field, context.settings, 0).unit;
    const auto typed = parseNumberText(value.text, context.style);
    if (!typed || !std::isfinite(*typed)) return rangeSentence(shown, unit, context.style);
    if (range->whole && *typed != std::trunc(*typed)) return rangeSentence(shown, unit, context.style);
    if (!inside(*range, fields::userUnitsToServerValue(field, context.settings, *typed)))
        return rangeSentence(shown, unit, context.style);
    return {};
}

std::string argumentProblem(const std::string& argument, const std::string& text, const RuleContext& context) {
    const auto range = argumentRange(argument);
    if (!range) return {};
    const bool temperature = isTemperatureArg(argument);
    const auto toMember = [&](double value) {
        return temperature ? fields::serverValueToUserUnits("InsideTemp", context.settings, value).value : value;
    };
    const auto shown = shownRange(*range, toMember);
    const std::string unit =
        temperature ? fields::serverValueToUserUnits("InsideTemp", context.settings, 0).unit : std::string();
    const auto typed = parseNumberText(text, context.style);
    if (!typed || !std::isfinite(*typed)) return rangeSentence(shown, unit, context.style);
    if (range->whole && *typed != std::trunc(*typed)) return rangeSentence(shown, unit, context.style);
    // A temperature goes to the car in half degrees Celsius.
    const double sent = temperature
                            ? std::round(fields::userUnitsToServerValue("InsideTemp", context.settings, *typed) * 2) / 2
                            : *typed;
    if (!inside(*range, sent)) return rangeSentence(shown, unit, context.style);
    return {};
}

std::string latitudeProblem(std::string_view text) {
    if (text.empty()) return {};
    const auto degrees = parseCoordinate(text);
    if (!degrees || !std::isfinite(*degrees)) return "Enter decimal degrees with a point, like 52.520008.";
    if (std::fabs(*degrees) > 90) return "Latitude runs from -90 to 90.";
    return {};
}

std::string longitudeProblem(std::string_view text) {
    if (text.empty()) return {};
    const auto degrees = parseCoordinate(text);
    if (!degrees || !std::isfinite(*degrees)) return "Enter decimal degrees with a point, like 13.404954.";
    if (std::fabs(*degrees) > 180) return "Longitude runs from -180 to 180.";
    return {};
}

}  // namespace qv::app::pages
