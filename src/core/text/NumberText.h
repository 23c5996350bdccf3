#pragma once
// Numbers read from text that a member typed or another program handed over
// (a link's argument, a car's signal text), and numbers written for another
// program or for a field that reads them back: always in the C form, "4.5"
// and never "4,5", whatever locale the process runs in, and read only when
// the whole text is the number. Safe from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The finite number the whole text spells ("42", "-3.5", "1e3"); absent for
// anything else: an empty text, a space before or after, a leading "+", a
// comma, characters after the number, "inf" or "nan".
std::optional<double> readNumberText(std::string_view text);

// The number with exactly `decimals` digits after a point, rounded as printf
// rounds ("48.858400" for 48.8584 and 6); "-0.0" stays as the sign says.
std::string fixedNumberText(double value, int decimals);

}  // namespace qv
