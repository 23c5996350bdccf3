#include "core/model/Lenient.h"

#include <charconv>
#include <cmath>

namespace qv {
namespace {

std::size_t combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

JSONValue JSONValue::number(double value) {
    JSONValue v;
    v.storage_ = Number{value, std::nullopt};
    return v;
}
JSONValue JSONValue::wholeNumber(bool negative, std::uint64_t magnitude) {
    JSONValue v;
    const double nearest = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
    v.storage_ = Number{nearest, Whole{negative && magnitude != 0, magnitude}};
    return v;
}
JSONValue JSONValue::wholeNumber(std::int64_t value) {
    // The magnitude of INT64_MIN does not fit int64: negate in unsigned.
    const auto magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return wholeNumber(value < 0, magnitude);
}
JSONValue JSONValue::string(std::string value) {
    JSONValue v;
    v.storage_ = std::move(value);
    return v;
}
JSONValue JSONValue::boolean(bool value) {
    JSONValue v;
    v.storage_ = value;
    return v;
}
JSONValue JSONValue::object(Object members) {
    JSONValue v;
    v.storage_ = std::move(members);
    return v;
}
JSONValue JSONValue::array(Array elements) {
    JSONValue v;
    v.storage_ = std::move(elements);
    return v;
}

JSONValue JSONValue::fromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean:
            return boolean(json.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return fromNumber(numberOf(json));
        case Json::value_t::string:
            return string(json.get<std::string>());
        case Json::value_t::object: {
            Object members;
            for (const auto& [key, value] : json.items()) members.insert_or_assign(key, fromJson(value));
            return object(std::move(members));
        }
        case Json::value_t::array: {
            Array elements;
            elements.reserve(json.size());
            for (const auto& element : json) elements.push_back(fromJson(element));
            return array(std::move(elements));
        }
        default:
            return JSONValue();
    }
}

JSONValue JSONValue::fromNumber(const JsonNumber& value) {
    if (const auto* negative = std::get_if<std::int64_t>(&value)) return wholeNumber(*negative);
    if (const auto* whole = std::get_if<std::uint64_t>(&value)) return wholeNumber(false, *whole);
    return number(std::get<double>(value));
}

Json JSONValue::toJson() const {
    switch (kind()) {
        case Kind::number: {
            const Number& number = std::get<Number>(storage_);
            if (const auto& whole = number.exact) {
                if (!whole->negative) return Json(whole->magnitude);
                return Json(static_cast<std::int64_t>(0 - whole->magnitude));  // fits: it came as an int64
            }
            const double value = number.nearest;
            // Whole doubles go out as integers, as a server writes them; -0.0 keeps its sign.
            if (std::trunc(value) == value && std::fabs(value) < 9.0e15 && !(value == 0 && std::signbit(value)))
                return Json(static_cast<std::int64_t>(value));
            if (!std::isfinite(value)) return Json(nullptr);
            return Json(value);
        }
        case Kind::string:
            return Json(*asString());
        case Kind::boolean:
            return Json(*asBool());
        case Kind::object: {
            Json out = Json::object();
            for (const auto& [key, value] : *asObject()) out[key] = value.toJson();
            return out;
        }
        case Kind::array: {
            Json out = Json::array();
            for (const auto& element : *asArray()) out.push_back(element.toJson());
            return out;
        }
        case Kind::null:
            break;
    }
    return Json(nullptr);
}

std::optional<JSONValue::Whole> JSONValue::wholeOf(const Number& number) {
    if (number.exact) return number.exact;
    const double value = number.nearest;
    // Every double of this range is a whole number exactly; 2^64 itself is not a uint64.
    if (std::trunc(value) != value || !(std::fabs(value) < 18446744073709551616.0)) return std::nullopt;
    return Whole{value < 0, static_cast<std::uint64_t>(std::fabs(value))};
}

std::optional<std::int64_t> JSONValue::asInt64() const {
    const Number* number = std::get_if<Number>(&storage_);
    if (!number) return std::nullopt;
    const auto whole = wholeOf(*number);
    if (!whole) return std::nullopt;
    constexpr auto kLargest = static_cast<std::uint64_t>(INT64_MAX);
    if (!whole->negative) {
        if (whole->magnitude > kLargest) return std::nullopt;
        return static_cast<std::int64_t>(whole->magnitude);
    }
    if (whole->magnitude > kLargest + 1) return std::nullopt;
    return static_cast<std::int64_t>(0 - whole->magnitude);
}

bool JSONValue::operator==(const JSONValue& other) const {
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::number: {
            const Number& a = std::get<Number>(storage_);
            const Number& b = std::get<Number>(other.storage_);
            // Exactly where either side is exact; else as doubles (0 == -0, NaN equals nothing).
            if (!a.exact && !b.exact) return a.nearest == b.nearest;
            const auto wholeA = wholeOf(a);
            const auto wholeB = wholeOf(b);
            if (!wholeA || !wholeB) return false;
            if (wholeA->magnitude != wholeB->magnitude) return false;
            return wholeA->negative == wholeB->negative || wholeA->magnitude == 0;
        }
        case Kind::string:
            return *asString() == *other.asString();
        case Kind::boolean:
            return *asBool() == *other.asBool();
        case Kind::object:
            return *asObject() == *other.asObject();
        case Kind::array:
            return *asArray() == *other.asArray();
        case Kind::null:
            return true;
    }
    return false;
}

std::size_t JSONValue::hash() const {
    std::size_t seed = std::hash<int>{}(static_cast<int>(kind()));
    switch (kind()) {
        case Kind::number: {
            const Number& number = std::get<Number>(storage_);
            // Equal numbers hash alike however they came: whole ones by their value.
            if (const auto whole = wholeOf(number))
                return combine(combine(seed, whole->negative && whole->magnitude != 0), whole->magnitude);
            return combine(seed, std::hash<double>{}(number.nearest));
        }
        case Kind::string:
            return combine(seed, std::hash<std::string>{}(*asString()));
        case Kind::boolean:
            return combine(seed, std::hash<bool>{}(*asBool()));
        case Kind::object: {
            std::size_t entries = 0;  // sum: independent of member order
            for (const auto& [key, value] : *asObject())
                entries += combine(std::hash<std::string>{}(key), value.hash());
            return combine(seed, entries);
        }
        case Kind::array: {
            seed = combine(seed, asArray()->size());
            for (const auto& element : *asArray()) seed = combine(seed, element.hash());
            return seed;
        }
        case Kind::null:
            break;
    }
    return seed;
}

LenientText LenientText::fromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::string:
            return {json.get<std::string>()};
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return fromNumber(numberOf(json));
        case Json::value_t::boolean:
            return {json.get<bool>() ? "true" : "false"};
        default:
            return {};
    }
}

LenientText LenientText::fromNumber(const JsonNumber& number) {
    if (const auto* negative = std::get_if<std::int64_t>(&number)) return {std::to_string(*negative)};
    if (const auto* whole = std::get_if<std::uint64_t>(&number);
        whole && *whole <= static_cast<std::uint64_t>(INT64_MAX))
        return {std::to_string(*whole)};
    const double value = nearestDouble(number);
    if (std::trunc(value) == value && std::fabs(value) < 9.2e18)
        return {std::to_string(static_cast<std::int64_t>(value))};
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round-trip form
    return {std::string(buffer, result.ptr)};
}

Json LenientText::toJson() const { return wrappedValue ? Json(*wrappedValue) : Json(nullptr); }

std::optional<std::int64_t> roundedInt64(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double rounded = std::round(value);  // half away from zero
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

std::optional<std::int64_t> decodeLenientInt(const Json& json) {
    switch (json.type()) {
        case Json::value_t::number_integer:
            return json.get<std::int64_t>();
        case Json::value_t::number_unsigned: {
            auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
            return static_cast<std::int64_t>(value);
        }
        case Json::value_t::number_float:
            return roundedInt64(json.get<double>());
        default:
            return std::nullopt;
    }
}

std::optional<std::int64_t> decodeLenientInt(const Json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return decodeLenientInt(*it);
}

}  // namespace qv
