#include "core/model/Car.h"

#include <cmath>

namespace qv {

std::optional<std::int64_t> AntiMoldSummary::minutesLeft(double nowSeconds) const {
    if (running != true || !ends_at || *ends_at <= 0) return std::nullopt;
    double minutesToEnd = (*ends_at / 1000.0 - nowSeconds) / 60.0;
    if (!(minutesToEnd > 0)) return 0;
    auto whole = roundedInt64(std::ceil(minutesToEnd));
    if (!whole) return std::nullopt;  // an end absurdly far away
    return std::max<std::int64_t>(*whole, 1);
}

std::optional<std::int64_t> AntiMoldSummary::minutesLeft() const {
    using namespace std::chrono;
    return minutesLeft(duration<double>(system_clock::now().time_since_epoch()).count());
}

}  // namespace qv

std::size_t std::hash<qv::Vehicle>::operator()(const qv::Vehicle& vehicle) const {
    // Consistent with equality: the encoded form holds every field.
    return std::hash<std::string>{}(qv::encode(vehicle));
}
