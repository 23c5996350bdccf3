#pragma once
// The argument sheet's rules apart from its widgets: which inputs a command
// shows, what they start from, when "Send" is blocked, and the JSON values
// that leave the sheet. Number texts are read and written with a point,
// whatever the member's locale, and only finite numbers pass.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls/CommandCatalogue.h"
#include "core/model/Command.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct ArgumentField {
    std::string name;
    ArgKind kind = ArgKind::text;
    std::string label;
    std::vector<ArgOption> options;  // select (and the cooler seat)
};

// One input per visible argument, in the server's order.
std::vector<ArgumentField> argumentFields(const CommandSpec& spec, bool fahrenheit);

struct ArgumentValues {
    std::map<std::string, std::string> text;
    std::map<std::string, bool> flags;
};

// The inputs' start values from the car's live values.
ArgumentValues startValues(const CommandSpec& spec, const Latest* latest, bool fahrenheit);

// A whole text (spaces and tabs around it trimmed) as a finite number
// written with the member's decimal separator or a point, as every box reads
// it; absent for anything else: "1e999", "nan", "inf", "1,5" in English and
// the empty text included.
std::optional<double> readFiniteNumber(std::string_view text);
// A number as the fields show it: the member's decimal separator, no
// grouping, one fraction digit below 100 when it has a fraction.
std::string pointNumberText(double value);

bool isInvalid(const ArgumentField& field, const ArgumentValues& values, std::string_view command);
bool hasInvalidInput(const CommandSpec& spec, const ArgumentValues& values, bool fahrenheit);

// What "Send" hands on: one value per argument of the command, hidden ones
// included. Absent when a hidden location has no live value.
std::optional<std::map<std::string, JSONValue>> argumentsToSend(const CommandSpec& spec, const ArgumentValues& values,
                                                                const Latest* latest, bool fahrenheit);

// The hidden arguments of a command (those it takes without a sheet); absent
// when a location is unknown.
std::optional<std::map<std::string, JSONValue>> hiddenArguments(const CommandSpec& spec, const Latest* latest);

// Celsius from the member's unit, on the nearest half degree.
double celsiusOnHalfDegree(double shown, bool fahrenheit);

}  // namespace qv::app::pages
