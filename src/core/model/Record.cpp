#include "core/model/Record.h"

namespace qv {

std::int64_t JsonCodec<std::int64_t>::read(const Json& json) {
    if (json.is_number_integer()) {
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            throw DecodeError("whole number out of range");
        return json.get<std::int64_t>();
    }
    if (json.is_number_float()) {
        double value = json.get<double>();
        // A whole number written with a fraction of zero (3.0) still reads.
        if (std::trunc(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
            return static_cast<std::int64_t>(value);
        throw DecodeError("expected a whole number, found " + dumpJson(json));
    }
    detail::throwTypeMismatch("a whole number", json);
}

namespace detail {

void throwTypeMismatch(std::string_view expected, const Json& found) {
    throw DecodeError("expected " + std::string(expected) + ", found " + jsonTypeName(found));
}

const Json* findKey(const Json& object, std::string_view key) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == key) return &it.value();
    }
    return nullptr;
}

}  // namespace detail
}  // namespace qv
