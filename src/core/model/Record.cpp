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
        // A whole number written with a fraction of zero (3.0) still reads, as
        // far as its double cannot stand for a neighbour too: from 2^53 on, the
        // text's last digits may already be gone.
        constexpr double kExactLimit = 9007199254740992.0;
        if (std::trunc(value) != value) throw DecodeError("expected a whole number, found " + dumpJson(json));
        if (std::fabs(value) >= kExactLimit) throw DecodeError("whole number written as a fraction from 2^53 on");
        return static_cast<std::int64_t>(value);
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
