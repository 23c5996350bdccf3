#pragma once
// Values whose JSON type the server does not fix.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonNumber.h"

namespace qv {

// Any JSON value, for free-form parts of server records. Reading never fails.
// A number keeps its exact value when it came as a whole number (every 64-bit
// integer, signed or not), and its sign when it is -0.0, so that it goes back
// out as it came.
class JSONValue {
public:
    enum class Kind { number, string, boolean, object, array, null };  // hash order
    using Object = std::map<std::string, JSONValue>;
    using Array = std::vector<JSONValue>;

    JSONValue() = default;  // null
    static JSONValue number(double value);
    static JSONValue wholeNumber(std::int64_t value);
    static JSONValue string(std::string value);
    static JSONValue boolean(bool value);
    static JSONValue object(Object members);
    static JSONValue array(Array elements);

    static JSONValue fromJson(const Json& json);
    static JSONValue fromNumber(const JsonNumber& number);
    Json toJson() const;

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    bool isNull() const { return kind() == Kind::null; }
    // Any number, as the nearest double.
    const double* asNumber() const {
        const Number* number = std::get_if<Number>(&storage_);
        return number ? &number->nearest : nullptr;
    }
    // A whole number that fits 64 bits signed, exactly; absent otherwise.
    std::optional<std::int64_t> asInt64() const;
    const std::string* asString() const { return std::get_if<std::string>(&storage_); }
    const bool* asBool() const { return std::get_if<bool>(&storage_); }
    const Object* asObject() const { return std::get_if<Object>(&storage_); }
    const Array* asArray() const { return std::get_if<Array>(&storage_); }

    // Same kind and equal payloads; numbers by value (0 == -0, NaN equals nothing).
    bool operator==(const JSONValue& other) const;
    std::size_t hash() const;

private:
    // A whole number as sign and magnitude: covers both 64-bit ranges.
    struct Whole {
        bool negative = false;
        std::uint64_t magnitude = 0;
    };
    struct Number {
        double nearest = 0;
        std::optional<Whole> exact;  // only for numbers that came as whole ones
    };
    static JSONValue wholeNumber(bool negative, std::uint64_t magnitude);
    static std::optional<Whole> wholeOf(const Number& number);

    std::variant<Number, std::string, bool, Object, Array, std::monostate> storage_{std::monostate{}};
};

// A text the server may send as a string, a number or a boolean.
struct LenientText {
    std::optional<std::string> wrappedValue;

    static LenientText fromJson(const Json& json);
    static LenientText fromNumber(const JsonNumber& number);
    Json toJson() const;  // null when absent

    bool operator==(const LenientText&) const = default;
};

// A whole number that may arrive with a fraction: rounded half away from zero.
// Anything that is not a number, or does not fit 64 bits, is absent.
std::optional<std::int64_t> decodeLenientInt(const Json& json);
std::optional<std::int64_t> decodeLenientInt(const Json& object, std::string_view key);

// Rounds half away from zero to a 64-bit whole number; absent when out of range.
std::optional<std::int64_t> roundedInt64(double value);

// A list whose unreadable elements are dropped instead of failing the record.
template <class T>
struct LossyList {
    std::vector<T> items;
    bool operator==(const LossyList&) const = default;
};

}  // namespace qv

template <>
struct std::hash<qv::JSONValue> {
    std::size_t operator()(const qv::JSONValue& value) const { return value.hash(); }
};
