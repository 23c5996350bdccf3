#pragma once
// Hashes that agree with field-by-field equality: each optional field counts
// as its absence or as its presence followed by its value.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace qv::fieldhash {

inline std::size_t combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

inline std::size_t of(double value) {
    return std::hash<double>{}(value == 0 ? 0.0 : value);  // 0 and -0 are equal, so hash alike
}
inline std::size_t of(bool value) { return std::hash<bool>{}(value); }
inline std::size_t of(const std::string& value) { return std::hash<std::string>{}(value); }

template <class T>
std::size_t of(const std::optional<T>& value) {
    return value ? combine(1, of(*value)) : 0;
}

// Combines the hashes of `values` in order.
template <class... T>
std::size_t fields(const T&... values) {
    std::size_t seed = 0;
    ((seed = combine(seed, of(values))), ...);
    return seed;
}

}  // namespace qv::fieldhash
