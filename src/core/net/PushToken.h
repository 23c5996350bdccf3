#pragma once
// The text form of a push device token, as it is stored and sent.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

// One text per byte, in order, each two lower-case hexadecimal digits (10
// gives "0a"); joined without a separator they make the token's text.
std::vector<std::string> hexByteStrings(std::span<const std::uint8_t> data);

}  // namespace qv
