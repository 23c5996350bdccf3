#include "core/model/Record.h"

namespace qv {

std::int64_t JsonCodec<std::int64_t>::read(const Json& json) {
    if (!json.is_number()) detail::throwTypeMismatch("a whole number", json);
    return detail::wholeNumberOf(numberOf(json));
}

namespace detail {

std::int64_t wholeNumberOf(const JsonNumber& number) {
    if (const auto* negative = std::get_if<std::int64_t>(&number)) return *negative;
    if (const auto* whole = std::get_if<std::uint64_t>(&number)) {
        if (*whole > static_cast<std::uint64_t>(INT64_MAX)) throw DecodeError("whole number out of range");
        return static_cast<std::int64_t>(*whole);
    }
    const double value = std::get<double>(number);
    // A whole number written with a fraction of zero (3.0) still reads, as
    // far as its double cannot stand for a neighbour too: from 2^53 on, the
    // text's last digits may already be gone.
    constexpr double kExactLimit = 9007199254740992.0;
    if (std::trunc(value) != value) throw DecodeError("expected a whole number, found " + dumpJson(Json(value)));
    if (std::fabs(value) >= kExactLimit) throw DecodeError("whole number written as a fraction from 2^53 on");
    return static_cast<std::int64_t>(value);
}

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
