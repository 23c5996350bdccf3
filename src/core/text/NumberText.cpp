#include "core/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace qv {

std::optional<double> readNumberText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    // from_chars reads the C form whatever the process locale is; strtod and
    // the stream readers follow LC_NUMERIC and stop "4.5" at the point.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string fixedNumberText(double value, int decimals) {
    // Enough for any double in fixed form (309 digits before the point).
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::max(decimals, 0));
    if (error != std::errc()) return {};
    return std::string(buffer, end);
}

}  // namespace qv
