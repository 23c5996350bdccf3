#include "core/json/JsonNumber.h"

namespace qv {

JsonNumber numberOf(const Json& json) {
    if (json.is_number_unsigned()) return json.get<std::uint64_t>();
    if (json.is_number_integer()) return json.get<std::int64_t>();
    return json.get<double>();
}

double nearestDouble(const JsonNumber& number) {
    return std::visit([](auto value) { return static_cast<double>(value); }, number);
}

}  // namespace qv
