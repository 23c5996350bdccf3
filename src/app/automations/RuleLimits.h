#pragma once
// The ranges the automation forms accept, and the sentence shown beside a
// field whose value lies outside: a comparison value by its field's unit, a
// command argument by its name, a place's latitude and longitude. Bounds are
// held in the server's units and shown in the member's.

#include <optional>
#include <string>
#include <string_view>

#include "app/automations/RuleForms.h"

namespace qv::app::pages {

// Either side may be open.
struct NumberRange {
    std::optional<double> lowest;
    std::optional<double> highest;
    bool whole = false;  // whole numbers only
};

// The values a field can report, in its server unit; none for a field whose
// values may be text (no known unit).
std::optional<NumberRange> fieldValueRange(std::string_view field);
// The values a command argument may take, in the server's units; none for an
// argument that takes text.
std::optional<NumberRange> argumentRange(std::string_view argument);

// What is wrong with a trigger's or condition's value as typed, in the
// member's units; empty when it is fine, not compared, or left as it came.
std::string comparisonProblem(const std::string& field, const std::string& op, const EditText& value,
                              const RuleContext& context);
// What is wrong with an argument's text; empty when it is fine.
std::string argumentProblem(const std::string& argument, const std::string& text, const RuleContext& context);

// "Latitude runs from −90 to 90." and the like; empty when the text is fine.
std::string latitudeProblem(std::string_view text);
std::string longitudeProblem(std::string_view text);

}  // namespace qv::app::pages
