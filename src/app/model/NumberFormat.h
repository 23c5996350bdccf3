#pragma once
// Numbers as the instruments show them: in the user's locale, at most the
// given fraction digits, trailing zeros dropped; "—" for a value that is not
// finite. Without digits: none for whole values and from 100 up, else one.

#include <optional>
#include <string>

namespace qv::app {

std::string formatNumber(std::optional<int> fractionDigits, double value);

}  // namespace qv::app
