#include "core/net/PushToken.h"

namespace qv {

std::vector<std::string> hexByteStrings(std::span<const std::uint8_t> data) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::vector<std::string> out;
    out.reserve(data.size());
    for (std::uint8_t byte : data) out.push_back({kDigits[byte >> 4], kDigits[byte & 0x0f]});
    return out;
}

}  // namespace qv
