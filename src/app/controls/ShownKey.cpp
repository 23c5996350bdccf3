#include "app/controls/ShownKey.h"

#include <bit>
#include <cstdint>

namespace qv::app::pages {

ShownKey& ShownKey::operator<<(std::string_view text) {
    // A separator no shown text holds: "ab" + "c" never reads as "a" + "bc".
    text_.append(text);
    text_.push_back('\x1f');
    return *this;
}

ShownKey& ShownKey::operator<<(double value) { return *this << std::to_string(std::bit_cast<std::uint64_t>(value)); }

ShownKey& ShownKey::operator<<(bool value) { return *this << std::string_view(value ? "1" : "0"); }

}  // namespace qv::app::pages
