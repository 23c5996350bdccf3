#pragma once
// Server records are declared once, as a table of fields; reading, writing and
// the error texts all come from that table.
//
//   struct SparkPoint {
//       double t = 0;
//       std::optional<double> v;
//       bool operator==(const SparkPoint&) const = default;
//       static constexpr std::string_view recordName = "SparkPoint";
//       static constexpr auto fields = std::tuple{
//           field("t", &SparkPoint::t),
//           field("v", &SparkPoint::v),
//       };
//   };
//
// A plain member is required: a missing key or null fails the read. A
// `std::optional` member is absent when its key is missing or null. A value of
// another JSON type fails the read, except where the field is `lenient` (the
// field is then absent) or its type is lenient itself (`LenientText`,
// `JSONValue`, `LossyList`). Writers follow the table's order, leave absent
// optionals out and write an absent `LenientText` as null.

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonNumber.h"
#include "core/model/Lenient.h"

namespace qv {

enum class FieldRule { plain, lenient };

template <class Owner, class Member>
struct Field {
    std::string_view key;
    Member Owner::*member;
    FieldRule rule = FieldRule::plain;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member, FieldRule rule = FieldRule::plain) {
    return {key, member, rule};
}

template <class T>
concept Record = requires {
    T::fields;
    T::recordName;
};

// A record may replace the table reader with `static T readJson(const Json&)`
// and the writer with `Json writeJson() const` where its Part asks for more.
template <class T>
concept CustomReader = requires(const Json& json) {
    { T::readJson(json) } -> std::same_as<T>;
};
template <class T>
concept CustomWriter = requires(const T& value) {
    { value.writeJson() } -> std::same_as<Json>;
};

template <class T>
struct JsonCodec;

namespace detail {

[[noreturn]] void throwTypeMismatch(std::string_view expected, const Json& found);
const Json* findKey(const Json& object, std::string_view key);
// The whole-number rules of `JsonCodec<std::int64_t>`; throws DecodeError.
std::int64_t wholeNumberOf(const JsonNumber& number);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace detail

// ---- scalars ---------------------------------------------------------------

template <>
struct JsonCodec<std::string> {
    static std::string read(const Json& json) {
        if (!json.is_string()) detail::throwTypeMismatch("a string", json);
        return json.get_ref<const std::string&>();
    }
    static Json write(const std::string& value) { return value; }
};

template <>
struct JsonCodec<double> {
    static double read(const Json& json) {
        if (!json.is_number()) detail::throwTypeMismatch("a number", json);
        return json.get<double>();
    }
    // -0.0 writes as -0.0: a cached or sent record keeps the value it read.
    static Json write(double value) {
        if (!std::isfinite(value)) return nullptr;
        return value;
    }
};

// Whole numbers: integers, or numbers with no fraction that fit 64 bits.
template <>
struct JsonCodec<std::int64_t> {
    static std::int64_t read(const Json& json);
    static Json write(std::int64_t value) { return value; }
};

template <>
struct JsonCodec<bool> {
    static bool read(const Json& json) {
        if (!json.is_boolean()) detail::throwTypeMismatch("a boolean", json);
        return json.get<bool>();
    }
    static Json write(bool value) { return value; }
};

template <>
struct JsonCodec<JSONValue> {
    static JSONValue read(const Json& json) { return JSONValue::fromJson(json); }
    static Json write(const JSONValue& value) { return value.toJson(); }
};

template <>
struct JsonCodec<LenientText> {
    static LenientText read(const Json& json) { return LenientText::fromJson(json); }
    static Json write(const LenientText& value) { return value.toJson(); }
};

template <>
struct JsonCodec<Json> {
    static Json read(const Json& json) { return json; }
    static Json write(const Json& value) { return value; }
};

// ---- containers ------------------------------------------------------------

template <class T>
struct JsonCodec<std::vector<T>> {
    static std::vector<T> read(const Json& json) {
        if (!json.is_array()) detail::throwTypeMismatch("an array", json);
        std::vector<T> out;
        out.reserve(json.size());
        std::size_t index = 0;
        for (const auto& element : json) {
            try {
                out.push_back(JsonCodec<T>::read(element));
            } catch (const DecodeError& error) {
                throw error.within("[" + std::to_string(index) + "]");
            }
            ++index;
        }
        return out;
    }
    static Json write(const std::vector<T>& values) {
        Json out = Json::array();
        for (const auto& value : values) out.push_back(JsonCodec<T>::write(value));
        return out;
    }
};

template <class T>
struct JsonCodec<LossyList<T>> {
    static LossyList<T> read(const Json& json) {
        LossyList<T> out;
        if (!json.is_array()) return out;
        for (const auto& element : json) {
            try {
                out.items.push_back(JsonCodec<T>::read(element));
            } catch (const DecodeError&) {
                // An element the client cannot read is left out; the rest stays.
            }
        }
        return out;
    }
    static Json write(const LossyList<T>& values) { return JsonCodec<std::vector<T>>::write(values.items); }
};

// Objects used as maps (ordered by key, as the server's keys are free).
template <class T>
struct JsonCodec<std::map<std::string, T>> {
    static std::map<std::string, T> read(const Json& json) {
        if (!json.is_object()) detail::throwTypeMismatch("an object", json);
        std::map<std::string, T> out;
        for (const auto& [key, value] : json.items()) {
            try {
                out.insert_or_assign(key, JsonCodec<T>::read(value));
            } catch (const DecodeError& error) {
                throw error.within("." + key);
            }
        }
        return out;
    }
    static Json write(const std::map<std::string, T>& values) {
        Json out = Json::object();
        for (const auto& [key, value] : values) out[key] = JsonCodec<T>::write(value);
        return out;
    }
};

// ---- records ---------------------------------------------------------------

template <Record T>
struct JsonCodec<T> {
    static T read(const Json& json) {
        if constexpr (CustomReader<T>) {
            return T::readJson(json);
        } else {
            if (!json.is_object()) detail::throwTypeMismatch("an object", json);
            T out{};
            std::apply([&](const auto&... f) { (readField(json, out, f), ...); }, T::fields);
            return out;
        }
    }

    static Json write(const T& value) {
        if constexpr (CustomWriter<T>) {
            return value.writeJson();
        } else {
            Json out = Json::object();
            std::apply([&](const auto&... f) { (writeField(out, value, f), ...); }, T::fields);
            return out;
        }
    }

    // Exposed so that custom readers can read the plain fields through the table.
    template <class Member>
    static void readField(const Json& json, T& out, const Field<T, Member>& f) {
        const Json* found = detail::findKey(json, f.key);
        try {
            if constexpr (std::is_same_v<Member, LenientText>) {
                if (found) out.*(f.member) = LenientText::fromJson(*found);
            } else if constexpr (detail::IsOptional<Member>::value) {
                using Inner = typename Member::value_type;
                if (!found || found->is_null()) return;
                if (f.rule == FieldRule::lenient) {
                    try {
                        out.*(f.member) = JsonCodec<Inner>::read(*found);
                    } catch (const DecodeError&) {
                        // Read key by key: a bad value leaves only this field absent.
                    }
                } else {
                    out.*(f.member) = JsonCodec<Inner>::read(*found);
                }
            } else {
                if (!found || found->is_null()) throw DecodeError("required key is missing");
                out.*(f.member) = JsonCodec<Member>::read(*found);
            }
        } catch (const DecodeError& error) {
            throw error.within("." + std::string(f.key));
        }
    }

    template <class Member>
    static void writeField(Json& out, const T& value, const Field<T, Member>& f) {
        const Member& member = value.*(f.member);
        if constexpr (detail::IsOptional<Member>::value) {
            if (member) out[std::string(f.key)] = JsonCodec<typename Member::value_type>::write(*member);
        } else {
            out[std::string(f.key)] = JsonCodec<Member>::write(member);
        }
    }
};

// ---- entry points ----------------------------------------------------------

template <class T>
T fromJson(const Json& json) {
    if constexpr (Record<T>) {
        try {
            return JsonCodec<T>::read(json);
        } catch (const DecodeError& error) {
            throw error.within(T::recordName);
        }
    } else {
        return JsonCodec<T>::read(json);
    }
}

template <class T>
Json toJson(const T& value) {
    return JsonCodec<T>::write(value);
}

// Parses outside text and reads it as T; throws DecodeError naming the place.
// Defined with the reader that works on the text's bytes: a unit that decodes
// includes core/model/OnDemandReader.h, so that the others do without its
// large parser header.
template <class T>
T decode(std::string_view text);

template <class T>
std::string encode(const T& value) {
    return dumpJson(JsonCodec<T>::write(value));
}

// Reads every field of the table into `out` (for custom readers that only
// change a few keys).
template <Record T>
void readTableFields(const Json& json, T& out) {
    std::apply([&](const auto&... f) { (JsonCodec<T>::readField(json, out, f), ...); }, T::fields);
}

}  // namespace qv
