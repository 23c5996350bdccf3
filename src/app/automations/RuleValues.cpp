#include "app/automations/RuleValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/text/NumberText.h"

namespace qv::app::pages {

const JSONValue* memberOf(const RuleObject& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &found->second;
}

const std::string* textOf(const RuleObject& object, std::string_view key) {
    const auto* value = memberOf(object, key);
    return value ? value->asString() : nullptr;
}

const double* numberOf(const RuleObject& object, std::string_view key) {
    const auto* value = memberOf(object, key);
    return value ? value->asNumber() : nullptr;
}

namespace {

std::optional<std::int64_t> truncated(double value) {
    // 2^63 itself is already past the range.
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(value));
}

std::optional<double> parsePlain(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int64_t> jsonInt(const JSONValue* value) {
    if (!value) return std::nullopt;
    if (value->asNumber()) {
        if (const auto exact = value->asInt64()) return exact;
        return truncated(*value->asNumber());
    }
    const auto* text = value->asString();
    if (!text) return std::nullopt;
    std::string_view digits(*text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) return whole;
    if (const auto decimal = parsePlain(*text)) return truncated(*decimal);
    return std::nullopt;
}

std::vector<int> jsonDays(const JSONValue* value) {
    std::vector<int> days;
    const auto* array = value ? value->asArray() : nullptr;
    if (!array) return days;
    for (const auto& element : *array) {
        const auto day = jsonInt(&element);
        if (day && *day >= 0 && *day <= 6) days.push_back(int(*day));
    }
    std::sort(days.begin(), days.end());
    return days;
}

JSONValue daysValue(const std::set<int>& days) {
    JSONValue::Array array;
    for (int day : days) array.push_back(JSONValue::wholeNumber(day));
    return JSONValue::array(std::move(array));
}

std::set<int> everyDay() { return {0, 1, 2, 3, 4, 5, 6}; }

std::optional<std::string_view> opWordsOf(std::string_view op) {
    for (const auto& entry : kOpWords)
        if (entry.op == op) return entry.words;
    return std::nullopt;
}

bool isKnownOp(std::string_view op) { return opWordsOf(op).has_value(); }
bool opTakesValue(std::string_view op) { return op != "true" && op != "false"; }

std::string clockText(ClockTime time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return text;
}

std::optional<ClockTime> parseClock(std::string_view text) {
    std::vector<std::int64_t> numbers;
    while (true) {
        const auto colon = text.find(':');
        const auto piece = text.substr(0, colon);
        const auto pieceValue = JSONValue::string(std::string(piece));
        if (const auto number = jsonInt(&pieceValue)) numbers.push_back(*number);
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (numbers.size() != 2) return std::nullopt;
    if (numbers[0] < 0 || numbers[0] > 23 || numbers[1] < 0 || numbers[1] > 59) return std::nullopt;
    return ClockTime{int(numbers[0]), int(numbers[1])};
}

ClockTime clockOr(const JSONValue* value, std::string_view fallback, ClockTime now) {
    const auto* text = value ? value->asString() : nullptr;
    const std::string_view chosen = text && !text->empty() ? std::string_view(*text) : fallback;
    return parseClock(chosen).value_or(now);
}

std::string plainNumberText(double value, NumberStyle style) {
    if (!std::isfinite(value)) return "\u2014";
    const double rounded = std::round(value * 10) / 10;  // std::round: halves away from zero
    const bool whole = rounded == std::trunc(rounded) || std::fabs(rounded) >= 100;
    std::string out = whole ? fixedNumberText(std::round(rounded), 0) : fixedNumberText(rounded, 1);
    if (out == "-0") out = "0";
    for (auto& c : out)
        if (c == '.') c = style.decimalMark;
    return out;
}

std::optional<double> parseNumberText(std::string_view text, NumberStyle style) {
    std::string plain(text);
    if (style.decimalMark != '.') {
        // A point and the locale's mark both read as the decimal mark; never both at once.
        if (plain.find('.') != std::string::npos && plain.find(style.decimalMark) != std::string::npos)
            return std::nullopt;
        for (auto& c : plain)
            if (c == style.decimalMark) c = '.';
    }
    return parsePlain(plain);
}

}  // namespace qv::app::pages
