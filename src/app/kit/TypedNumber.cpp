#include "app/kit/TypedNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qv::design {

namespace {
std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool plainDecimal(std::string_view text) {
    // Only what a number may hold: from_chars alone would also take "inf" and "nan".
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (!digit && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    }
    return !text.empty();
}
}  // namespace

BoxReading readTypedNumber(std::string_view text, char decimalSeparator) {
    text = trimmed(text);
    if (text.empty()) return BoxEmpty{};
    std::string normal(text);
    if (decimalSeparator != '.') {
        // The member's separator stands for the point; a point as well would be grouping.
        if (normal.find('.') != std::string::npos && normal.find(decimalSeparator) != std::string::npos)
            return BoxUnreadable{};
        for (auto& c : normal)
            if (c == decimalSeparator) c = '.';
    }
    std::string_view digits = normal;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A second sign ("+-5") is no number.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' || !plainDecimal(digits))
        return BoxUnreadable{};
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return BoxUnreadable{};
    return negative ? -value : value;
}

}  // namespace qv::design
