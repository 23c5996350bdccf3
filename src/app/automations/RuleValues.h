#pragma once
// The small readers and writers of the automation rule format: lenient
// integers and day lists, clock texts, the comparison operators, and the
// numbers the edit fields show and read back.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Lenient.h"

namespace qv::app::pages {

using RuleObject = std::map<std::string, JSONValue>;

const JSONValue* memberOf(const RuleObject& object, std::string_view key);
const std::string* textOf(const RuleObject& object, std::string_view key);
const double* numberOf(const RuleObject& object, std::string_view key);

// A whole number from a number (truncated) or a text ("12", "12.9");
// absent for anything else, or a value past the 64-bit range.
std::optional<std::int64_t> jsonInt(const JSONValue* value);
// The days 0 (Sunday) … 6 of an array, ascending; duplicates stay.
std::vector<int> jsonDays(const JSONValue* value);
JSONValue daysValue(const std::set<int>& days);

inline constexpr std::array<std::string_view, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
std::set<int> everyDay();

struct OpWord {
    std::string_view op;
    std::string_view words;
};
inline constexpr std::array<OpWord, 8> kOpWords{{{">", "is above"},
                                                 {">=", "is at least"},
                                                 {"<", "is below"},
                                                 {"<=", "is at most"},
                                                 {"==", "equals"},
                                                 {"!=", "is not"},
                                                 {"true", "is on"},
                                                 {"false", "is off"}}};
std::optional<std::string_view> opWordsOf(std::string_view op);
bool isKnownOp(std::string_view op);
// "true" and "false" compare switches: no value is typed for them.
bool opTakesValue(std::string_view op);

// A time of day of the 24-hour clock.
struct ClockTime {
    int hour = 0;
    int minute = 0;
    auto operator<=>(const ClockTime&) const = default;
};
std::string clockText(ClockTime time);  // "07:30"
// "7:5" reads as 07:05; anything but two whole numbers of a real time is absent.
std::optional<ClockTime> parseClock(std::string_view text);
// The text when it is a non-empty text, else the fallback; `now` when neither reads.
ClockTime clockOr(const JSONValue* value, std::string_view fallback, ClockTime now);

// How the member's locale writes a decimal number. Edit fields never group
// digits, so that what they show reads back as the same number.
struct NumberStyle {
    char decimalMark = '.';
};
// Rounded to one decimal (halves away from zero); no fraction digits when
// whole or at least 100.
std::string plainNumberText(double value, NumberStyle style);
// The whole text as a decimal number with the locale's mark or a point;
// an exponent is allowed, blanks and grouping are not.
std::optional<double> parseNumberText(std::string_view text, NumberStyle style);

// What an edit field holds: the text, and the stored value it was made
// from with the text it was shown as, so that a value the member did not
// touch goes back as the very JSON value that came.
struct EditText {
    std::string text;
    std::optional<JSONValue> stored;
    std::string storedText;

    static EditText typed(std::string text) { return {std::move(text), std::nullopt, {}}; }
    static EditText loaded(std::string text, JSONValue stored) {
        return {text, std::optional<JSONValue>(std::move(stored)), text};
    }
    bool untouched() const { return stored && text == storedText; }
    bool operator==(const EditText& other) const { return text == other.text; }
};

}  // namespace qv::app::pages
