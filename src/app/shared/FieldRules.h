#pragma once
// What a form's box may hold, and why it may not: a whole number or a figure
// within its bounds, an e-mail address, a host name. Each reader gives the
// value to send or the reason to show beside the box, in the member's words:
// "-3" is below the lowest, not "not a number"; a value past the highest is
// refused, never cut down without a word. An empty box is no problem where
// the caller gives it a meaning of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::app::formrules {

struct WholeNumber {
    std::optional<std::int64_t> value;  // absent: empty box, or refused
    std::string problem;                // empty: may be sent
};
// `decimalSeparator`: the member's, accepted beside ".".
WholeNumber readWholeNumber(std::string_view text, std::int64_t lowest, std::int64_t highest,
                            char decimalSeparator = '.');

struct Figure {
    std::optional<double> value;
    std::string problem;
};
Figure readFigure(std::string_view text, double lowest, double highest, char decimalSeparator = '.');

// Why the text is no e-mail address ("name@example.com"); empty when it is
// one or when the box is empty.
std::string emailProblem(std::string_view text);
// Why the text is no host name ("mail.example.com", an IPv4 or IPv6 address;
// no scheme, path or spaces); empty when it is one or when the box is empty.
std::string hostProblem(std::string_view text);

}  // namespace qv::app::formrules
