#include "core/fields/ReadingText.h"

#include <vector>

#include "core/fields/FieldUnits.h"
#include "core/fields/IsoTimestamp.h"
#include "core/model/Derived.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/NumberText.h"

namespace qv::fields {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

std::string objectText(const JSONValue::Object& members) {
    if (members.empty()) return std::string(kEllipsis);
    const auto latitude = members.find("latitude");
    const auto longitude = members.find("longitude");
    if (latitude != members.end() && longitude != members.end() && latitude->second.asNumber() &&
        longitude->second.asNumber()) {
        return fixedNumberText(*latitude->second.asNumber(), 5) + ", " +
               fixedNumberText(*longitude->second.asNumber(), 5);
    }
    // The map keeps its names in byte order, which is the order to show them in.
    std::vector<std::string> set;
    for (const auto& [name, member] : members) {
        const bool* flag = member.asBool();
        if (!flag) return std::string(kEllipsis);
        if (*flag) set.push_back(splitCamelCase(name));
    }
    if (set.empty()) return "All closed";
    std::string joined;
    for (const std::string& name : set) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// A cell's voltage is told to the millivolt: its readings differ in
// millivolts, and one fraction digit would show 3.951 V beside 3.934 V as
// 4 V and 3.9 V. Other readings keep the shared rule.
std::optional<int> fractionDigitsOf(std::string_view field) {
    if (field == "BrickVoltageMax" || field == "BrickVoltageMin") return 3;
    return std::nullopt;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::string formatFieldValue(std::string_view field, const std::optional<ServerSettings>& settings, double value,
                             const FormatContext& context) {
    const UserValue converted = serverValueToUserUnits(field, settings, value);
    std::string text = withTrueMinus(formatNumber(converted.value, fractionDigitsOf(field), context));
    if (!converted.unit.empty()) text += " " + converted.unit;
    return text;
}

std::string formatTelemetryValue(std::string_view field, const JSONValue& value,
                                 const std::optional<ServerSettings>& settings, const FormatContext& context) {
    switch (value.kind()) {
        case JSONValue::Kind::number: {
            const double number = *value.asNumber();
            if (field == "TimeToFullCharge") return number > 0 ? formatMinutes(number * 60) : std::string(kMissing);
            if (endsWith(field, "Window")) return number == 0 ? "Closed" : "Open";
            return formatFieldValue(field, settings, number, context);
        }
        case JSONValue::Kind::string: {
            const std::string& text = *value.asString();
            if (text.empty()) return std::string(kMissing);
            if (const auto ms = isoTimestampMillis(text)) return formatDateTime(*ms, context);
            return text;
        }
        case JSONValue::Kind::boolean:
            if (isOnOffField(field)) return *value.asBool() ? "On" : "Off";
            return *value.asBool() ? "Yes" : "No";
        case JSONValue::Kind::object:
            return objectText(*value.asObject());
        case JSONValue::Kind::array:
            return std::string(kEllipsis);
        case JSONValue::Kind::null:
            break;
    }
    return std::string(kMissing);
}

}  // namespace qv::fields
