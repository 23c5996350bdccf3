#include "core/model/Transfer.h"

#include <cmath>
#include <limits>

namespace qv {
namespace {

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

}  // namespace

bool ImportPreview::nothingToImport() const {
    for (const auto& car : cars) {
        std::int64_t sum = 0;
        for (const std::int64_t count : {car.drives, car.charges, car.readings, car.events.value_or(0)})
            sum = saturatingAdd(sum, count);
        if (sum != 0) return false;
    }
    return true;
}

std::int64_t clampedWhole(std::optional<double> value) {
    if (!value || std::isnan(*value)) return 0;
    constexpr double kTop = 9223372036854775807.0;  // rounds up to 2^63
    if (*value >= kTop) return std::numeric_limits<std::int64_t>::max();
    if (*value <= -kTop) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(std::trunc(*value));
}

}  // namespace qv
