#pragma once
// A JSON number as its text wrote it, so that every reader of the records
// treats a number alike, whichever parser read the text.

#include <cstdint>
#include <variant>

#include "core/json/Json.h"

namespace qv {

// A whole number keeps its exact value: a negative one as int64, any other as
// uint64 (the document parser keeps them so). A number written with a fraction
// or an exponent is the nearest double, even where its value is whole.
using JsonNumber = std::variant<std::int64_t, std::uint64_t, double>;

// `json` must hold a number.
JsonNumber numberOf(const Json& json);

// The nearest double; -0 written as a whole number is plain 0.
double nearestDouble(const JsonNumber& number);

}  // namespace qv
