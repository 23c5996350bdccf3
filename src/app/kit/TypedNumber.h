#pragma once
// A number as the member types it into a box: empty (the box's own meaning,
// such as "use the table"), a number, or text that is no number, which a
// caller refuses rather than sends as 0. One reader for every box that takes
// a figure, so the sheets and the settings read alike.

#include <string_view>
#include <variant>

namespace qv::design {

struct BoxEmpty {};
struct BoxUnreadable {};
using BoxReading = std::variant<BoxEmpty, double, BoxUnreadable>;

// Plain decimal syntax: optional sign, digits, one decimal separator (the
// member's, or "."), optional exponent; no spaces, no grouping, no units.
// Surrounding white space is forgiven; text that is not finite is refused.
BoxReading readTypedNumber(std::string_view text, char decimalSeparator = '.');

}  // namespace qv::design
