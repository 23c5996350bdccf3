#include "app/controls/ArgumentForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "app/kit/TypedNumber.h"
#include "core/text/LocaleNumbers.h"

namespace qv::app::pages {

namespace {

constexpr double kDefaultCelsius = 21;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string textOf(const ArgumentValues& values, const std::string& name) {
    const auto found = values.text.find(name);
    return found == values.text.end() ? std::string() : found->second;
}

ArgKind kindOf(const std::string& name) { return argumentMetaOrText(name).kind; }

std::optional<std::string> liveStartValue(const std::string& name, const Latest* latest) {
    const auto numberOr = [&](const char* signal, double fallback) {
        const auto value = latest ? latest->number(signal) : std::nullopt;
        return pointNumberText(value.value_or(fallback));
    };
    if (name == "percent") return numberOr("ChargeLimitSoc", 80);
    if (name == "charging_amps") return numberOr("ChargeAmps", 16);
    if (name == "volume") return numberOr("MediaAudioVolume", 5);
    if (name == "vehicle_name" && latest) return latest->string("VehicleName");
    return std::nullopt;
}

}  // namespace

std::vector<ArgumentField> argumentFields(const CommandSpec& spec, bool fahrenheit) {
    std::vector<ArgumentField> out;
    for (const std::string& name : visibleArguments(spec)) {
        const ArgMeta meta = argumentMetaOrText(name);
        ArgumentField field{name, meta.kind, meta.label, meta.options};
        if (isCoolerSeat(spec.name, name)) {
            field.kind = ArgKind::select;
            field.label = "Seat";
            field.options = coolerSeatChoices();
        } else if (meta.kind == ArgKind::temp) {
            field.label += fahrenheit ? " (\u00b0F)" : " (\u00b0C)";
        }
        out.push_back(std::move(field));
    }
    return out;
}

ArgumentValues startValues(const CommandSpec& spec, const Latest* latest, bool fahrenheit) {
    ArgumentValues values;
    if (!spec.args) return values;
    for (const std::string& name : *spec.args) {
        const ArgMeta meta = argumentMetaOrText(name);
        if (isCoolerSeat(spec.name, name)) {
            values.text[name] = coolerSeatChoices().front().value;
        } else if (meta.kind == ArgKind::select) {
            values.text[name] = meta.options.empty() ? std::string() : meta.options.front().value;
        } else if (meta.kind == ArgKind::boolean) {
            values.flags[name] = true;
        } else if (meta.kind == ArgKind::temp) {
            double celsius = kDefaultCelsius;
            if (latest)
                if (const auto live = latest->number("HvacLeftTemperatureRequest")) celsius = *live;
            values.text[name] = pointNumberText(fahrenheit ? celsius * 9 / 5 + 32 : celsius);
        } else if (const auto live = liveStartValue(name, latest)) {
            values.text[name] = *live;
        }
    }
    return values;
}

std::optional<double> readFiniteNumber(std::string_view text) {
    const design::BoxReading reading = design::readTypedNumber(trimmed(text), localeDecimalSeparator());
    const double* value = std::get_if<double>(&reading);
    return value ? std::optional(*value) : std::nullopt;
}

std::string pointNumberText(double value) {
    if (!std::isfinite(value)) return "\u2014";
    const bool whole = std::abs(value) >= 100 || value == std::trunc(value);
    const double shown = whole ? std::nearbyint(value) : std::round(value * 10) / 10;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, whole ? 0 : 1);
    std::string out(buffer, result.ptr);
    if (out.size() > 2 && out.ends_with(".0")) out.resize(out.size() - 2);
    if (out == "-0") out = "0";
    std::replace(out.begin(), out.end(), '.', localeDecimalSeparator());
    return out;
}

bool isInvalid(const ArgumentField& field, const ArgumentValues& values, std::string_view command) {
    if (isCoolerSeat(command, field.name)) return false;
    if (field.kind != ArgKind::number && field.kind != ArgKind::temp) return false;
    return !readFiniteNumber(textOf(values, field.name));
}

bool hasInvalidInput(const CommandSpec& spec, const ArgumentValues& values, bool fahrenheit) {
    for (const ArgumentField& field : argumentFields(spec, fahrenheit))
        if (isInvalid(field, values, spec.name)) return true;
    return false;
}

double celsiusOnHalfDegree(double shown, bool fahrenheit) {
    const double celsius = fahrenheit ? (shown - 32) * 5 / 9 : shown;
    return std::round(celsius * 2) / 2;
}

std::optional<std::map<std::string, JSONValue>> argumentsToSend(const CommandSpec& spec, const ArgumentValues& values,
                                                                const Latest* latest, bool fahrenheit) {
    std::map<std::string, JSONValue> out;
    if (!spec.args) return out;
    for (const std::string& name : *spec.args) {
        const ArgMeta* known = argumentMeta(name);
        const ArgKind kind = kindOf(name);
        const std::string text = textOf(values, name);
        if (isCoolerSeat(spec.name, name) || kind == ArgKind::select || !known) {
            out[name] = jsonValueFromText(text);
        } else if (kind == ArgKind::text || kind == ArgKind::password) {
            // Declared as text: a name like "1234" or a PIN of digits stays a string.
            out[name] = JSONValue::string(text);
        } else if (kind == ArgKind::number) {
            double value = readFiniteNumber(text).value_or(0);
            if (known->lowest && value < *known->lowest) value = *known->lowest;
            if (known->highest && value > *known->highest) value = *known->highest;
            out[name] = JSONValue::number(value);
        } else if (kind == ArgKind::temp) {
            const auto shown = readFiniteNumber(text);
            out[name] = JSONValue::number(shown ? celsiusOnHalfDegree(*shown, fahrenheit) : kDefaultCelsius);
        } else if (kind == ArgKind::boolean) {
            const auto flag = values.flags.find(name);
            out[name] = JSONValue::boolean(flag == values.flags.end() || flag->second);
        } else {
            auto hidden = hiddenArgumentValue(name, latest);
            if (!hidden) return std::nullopt;
            out[name] = std::move(*hidden);
        }
    }
    return out;
}

std::optional<std::map<std::string, JSONValue>> hiddenArguments(const CommandSpec& spec, const Latest* latest) {
    std::map<std::string, JSONValue> out;
    if (!spec.args) return out;
    for (const std::string& name : *spec.args) {
        auto value = hiddenArgumentValue(name, latest);
        if (!value) return std::nullopt;
        out[name] = std::move(*value);
    }
    return out;
}

}  // namespace qv::app::pages
