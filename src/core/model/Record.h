#pragma once
// Server records are declared once, as a table of fields; reading, writing and
// the error texts all come from that table.
//
//   struct SparkPoint {
//       double t = 0;
//       std::optional<double> v;
//       bool operator==(const SparkPoint&) const = default;
//       static constexpr std::string_view recordName = "SparkPoint";
//       static constexpr auto fields = FieldTable{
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
#include <utility>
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

// A record's table of fields. A std::tuple would hold them as well, but its
// constructors cost every unit that includes a record header several times
// what the record itself costs to compile; this flat list costs next to
// nothing. Tables written as std::tuple still read and write alike.
template <std::size_t I, class F>
struct FieldSlot {
    F field;
};

template <class Indices, class... F>
struct FieldSlots;

template <std::size_t... I, class... F>
struct FieldSlots<std::index_sequence<I...>, F...> : FieldSlot<I, F>... {
    constexpr explicit FieldSlots(F... fields) : FieldSlot<I, F>{fields}... {}

    template <class Visit>
    constexpr decltype(auto) apply(Visit&& visit) const {
        return visit(static_cast<const FieldSlot<I, F>&>(*this).field...);
    }
};

template <class... F>
struct FieldTable : FieldSlots<std::index_sequence_for<F...>, F...> {
    static constexpr std::size_t size = sizeof...(F);
    constexpr FieldTable(F... fields) : FieldSlots<std::index_sequence_for<F...>, F...>(fields...) {}
};
template <class... F>
FieldTable(F...) -> FieldTable<F...>;

namespace detail {
template <std::size_t I, class F>
constexpr const F& slotField(const FieldSlot<I, F>& slot) {
    return slot.field;
}
}  // namespace detail

// Calls `visit` with every field of the table, in order.
template <class... F, class Visit>
constexpr decltype(auto) applyFields(const FieldTable<F...>& table, Visit&& visit) {
    return table.apply(std::forward<Visit>(visit));
}
template <class... F, class Visit>
constexpr decltype(auto) applyFields(const std::tuple<F...>& table, Visit&& visit) {
    return std::apply(std::forward<Visit>(visit), table);
}

// The I-th field of a table.
template <std::size_t I, class... F>
constexpr const auto& fieldAt(const FieldTable<F...>& table) {
    return detail::slotField<I>(table);
}
template <std::size_t I, class... F>
constexpr const auto& fieldAt(const std::tuple<F...>& table) {
    return std::get<I>(table);
}

template <class Table>
inline constexpr std::size_t kFieldCount = std::remove_cvref_t<Table>::size;
template <class... F>
inline constexpr std::size_t kFieldCount<std::tuple<F...>> = sizeof...(F);
template <class... F>
inline constexpr std::size_t kFieldCount<const std::tuple<F...>> = sizeof...(F);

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
    // Defined below the class, so that they are not inline: a record's
    // readers are then compiled once, where its area instantiates them.
    static T read(const Json& json);
    static Json write(const T& value);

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

template <Record T>
T JsonCodec<T>::read(const Json& json) {
    if constexpr (CustomReader<T>) {
        return T::readJson(json);
    } else {
        if (!json.is_object()) detail::throwTypeMismatch("an object", json);
        T out{};
        applyFields(T::fields, [&](const auto&... f) { (readField(json, out, f), ...); });
        return out;
    }
}

template <Record T>
Json JsonCodec<T>::write(const T& value) {
    if constexpr (CustomWriter<T>) {
        return value.writeJson();
    } else {
        Json out = Json::object();
        applyFields(T::fields, [&](const auto&... f) { (writeField(out, value, f), ...); });
        return out;
    }
}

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

namespace ondemand {
// Reads the text's bytes directly; absent where the document reader must
// judge the text. Defined in core/model/OnDemandReader.h, which only the
// units that compile a record's readers include (see the end of this file).
template <class T>
std::optional<T> tryRead(std::string_view text);
}  // namespace ondemand

// Parses outside text and reads it as T; throws DecodeError naming the place.
template <class T>
T decode(std::string_view text) {
    if constexpr (!CustomReader<T>) {
        if (auto read = ondemand::tryRead<T>(text)) return std::move(*read);
    }
    return fromJson<T>(parseJson(text));
}

template <class T>
std::string encode(const T& value) {
    return dumpJson(JsonCodec<T>::write(value));
}

// Reads every field of the table into `out` (for custom readers that only
// change a few keys).
template <Record T>
void readTableFields(const Json& json, T& out) {
    applyFields(T::fields, [&](const auto&... f) { (JsonCodec<T>::readField(json, out, f), ...); });
}

}  // namespace qv

// Reading and writing a record costs more to compile than anything else in a
// unit, so each record's readers and writers are compiled once: its header
// declares them external (after the record, inside namespace qv):
//
//   QV_EXTERN_RECORD_CODEC(SparkPoint)
//
// and one unit of its area (core/model/codecs/*.cpp, which includes
// OnDemandReader.h) compiles them with QV_RECORD_CODEC(SparkPoint). A unit
// that reads or writes the record then needs neither the reader's templates
// nor OnDemandReader.h.
#define QV_RECORD_CODEC_DECLARATIONS(EXTERN, T)           \
    EXTERN template struct ::qv::JsonCodec<T>;            \
    EXTERN template T qv::fromJson<T>(const ::qv::Json&); \
    EXTERN template ::qv::Json qv::toJson<T>(const T&);   \
    EXTERN template std::string qv::encode<T>(const T&);  \
    EXTERN template T qv::decode<T>(std::string_view);    \
    EXTERN template std::optional<T> qv::ondemand::tryRead<T>(std::string_view);
#define QV_EXTERN_RECORD_CODEC(T) QV_RECORD_CODEC_DECLARATIONS(extern, T)
#define QV_RECORD_CODEC(T) QV_RECORD_CODEC_DECLARATIONS(, T)
