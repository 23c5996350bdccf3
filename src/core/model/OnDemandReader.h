#pragma once
// The record tables read straight from an answer's bytes, without building a
// document first: the same tables, rules and results as the document reader
// of Record.h, only faster on large answers.
//
// The reader runs ahead optimistically. Whenever the text or a value calls for
// judgement (malformed JSON, a repeated key, a value of the wrong type that no
// leniency forgives), it gives up and the document reader reads the text
// again: the error texts and every edge of what is accepted stay the document
// reader's. Leniency that forgives a value (`lenient` fields, `LossyList`)
// is applied here too, so that one odd value does not cost the fast path;
// a forgiven value is still checked to be valid JSON, as the document parser
// would have.

#include <simdjson.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/model/Record.h"

namespace qv::ondemand {

using Value = simdjson::ondemand::value;

// A value that does not read as the type asked for. The value has been read
// to its end and found to be valid JSON, so a lenient reader may skip it.
struct Mismatch {};
// The text needs the document reader: malformed, too deep, a repeated key.
struct Retry {};

// How deep the current value nests, against the parser's limit.
struct Context {
    int depth = 0;
    void enter() {
        if (++depth > kMaxJsonDepth) throw Retry{};
    }
    void leave() { --depth; }
};

simdjson::ondemand::json_type typeOf(Value& value);
// Reads the value to its end, checking it as the document parser would.
void skipChecked(Value& value, Context& context);
// Skips the value (checked), then reports the mismatch.
[[noreturn]] void mismatch(Value& value, Context& context);
JsonNumber readNumber(Value& value);
std::string readString(Value& value);
bool readBool(Value& value);
// True for the null literal (which needs no reading); Retry for a bad literal.
bool isNull(Value& value);
simdjson::ondemand::array openArray(Value& value);
simdjson::ondemand::object openObject(Value& value);
// The value as a document of its own, parsed with the depth left.
Json subtreeDocument(Value& value, const Context& context);

template <class T>
struct Reader;

template <>
struct Reader<std::string> {
    static std::string read(Value& value, Context& context) {
        if (typeOf(value) != simdjson::ondemand::json_type::string) mismatch(value, context);
        return readString(value);
    }
};

template <>
struct Reader<double> {
    static double read(Value& value, Context& context) {
        if (typeOf(value) != simdjson::ondemand::json_type::number) mismatch(value, context);
        return nearestDouble(readNumber(value));
    }
};

template <>
struct Reader<std::int64_t> {
    static std::int64_t read(Value& value, Context& context) {
        if (typeOf(value) != simdjson::ondemand::json_type::number) mismatch(value, context);
        const JsonNumber number = readNumber(value);
        try {
            return detail::wholeNumberOf(number);
        } catch (const DecodeError&) {
            throw Mismatch{};
        }
    }
};

template <>
struct Reader<bool> {
    static bool read(Value& value, Context& context) {
        if (typeOf(value) != simdjson::ondemand::json_type::boolean) mismatch(value, context);
        return readBool(value);
    }
};

template <>
struct Reader<JSONValue> {
    static JSONValue read(Value& value, Context& context);
};

template <>
struct Reader<LenientText> {
    static LenientText read(Value& value, Context& context);
};

template <>
struct Reader<Json> {
    static Json read(Value& value, Context& context) { return subtreeDocument(value, context); }
};

template <class T>
struct Reader<std::vector<T>> {
    static std::vector<T> read(Value& value, Context& context) {
        if (typeOf(value) != simdjson::ondemand::json_type::array) mismatch(value, context);
        context.enter();
        std::vector<T> out;
        bool failed = false;
        for (auto element : openArray(value)) {
            Value item;
            if (std::move(element).get(item)) throw Retry{};
            if (failed) {
                skipChecked(item, context);
                continue;
            }
            try {
                out.push_back(Reader<T>::read(item, context));
            } catch (const Mismatch&) {
                failed = true;  // read on, so that the rest is checked as well
            }
        }
        context.leave();
        if (failed) throw Mismatch{};
        return out;
    }
};

template <class T>
struct Reader<LossyList<T>> {
    static LossyList<T> read(Value& value, Context& context) {
        LossyList<T> out;
        if (typeOf(value) != simdjson::ondemand::json_type::array) {
            skipChecked(value, context);
            return out;
        }
        context.enter();
        for (auto element : openArray(value)) {
            Value item;
            if (std::move(element).get(item)) throw Retry{};
            try {
                out.items.push_back(Reader<T>::read(item, context));
            } catch (const Mismatch&) {
                // An element the client cannot read is left out; the rest stays.
            }
        }
        context.leave();
        return out;
    }
};

template <class T>
struct Reader<std::map<std::string, T>> {
    static std::map<std::string, T> read(Value& value, Context& context) {
        if (typeOf(value) != simdjson::ondemand::json_type::object) mismatch(value, context);
        context.enter();
        std::map<std::string, T> out;
        bool failed = false;
        for (auto member : openObject(value)) {
            simdjson::ondemand::field entry;
            std::string_view key;
            if (std::move(member).get(entry) || entry.unescaped_key().get(key)) throw Retry{};
            Value item = entry.value();
            if (out.contains(std::string(key))) throw Retry{};
            try {
                out.emplace(std::string(key), Reader<T>::read(item, context));
            } catch (const Mismatch&) {
                failed = true;
                // Mark the key as taken, so that a repeat of it still counts as one.
                out.emplace(std::string(key), T{});
            }
        }
        context.leave();
        if (failed) throw Mismatch{};
        return out;
    }
};

template <Record T>
struct Reader<T> {
    static constexpr std::size_t kCount = kFieldCount<decltype(T::fields)>;

    static T read(Value& value, Context& context) {
        if constexpr (CustomReader<T>) {
            // Records with a reader of their own read a document of just their value.
            const Json json = subtreeDocument(value, context);
            try {
                return JsonCodec<T>::read(json);
            } catch (const DecodeError&) {
                throw Mismatch{};
            }
        } else {
            if (typeOf(value) != simdjson::ondemand::json_type::object) mismatch(value, context);
            context.enter();
            T out{};
            std::bitset<kCount + 1> seen;
            bool failed = false;
            std::size_t expected = 0;  // servers write the keys in the table's order, mostly
            for (auto member : openObject(value)) {
                simdjson::ondemand::field entry;
                if (std::move(member).get(entry)) throw Retry{};
                const std::size_t index = indexOf(entry, expected);
                Value item = entry.value();
                if (index == kCount) {
                    skipChecked(item, context);
                    continue;
                }
                // The document keeps a repeated key's last value only.
                if (seen[index]) throw Retry{};
                seen[index] = true;
                expected = index + 1;
                try {
                    kReaders[index](item, out, context);
                } catch (const Mismatch&) {
                    failed = true;
                }
            }
            context.leave();
            if (failed) throw Mismatch{};
            for (std::size_t i = 0; i < kCount; ++i) {
                if (kRequired[i] && !seen[i]) throw Mismatch{};
            }
            return out;
        }
    }

private:
    using FieldReader = void (*)(Value&, T&, Context&);

    template <class Member>
    static constexpr bool isRequired() {
        return !detail::IsOptional<Member>::value && !std::is_same_v<Member, LenientText>;
    }

    template <std::size_t I>
    static void readField(Value& value, T& out, Context& context) {
        constexpr const auto& f = fieldAt<I>(T::fields);
        using Member = std::remove_cvref_t<decltype(out.*(f.member))>;
        if constexpr (std::is_same_v<Member, LenientText>) {
            out.*(f.member) = Reader<LenientText>::read(value, context);
        } else if constexpr (detail::IsOptional<Member>::value) {
            if (isNull(value)) return;
            if constexpr (f.rule == FieldRule::lenient) {
                try {
                    out.*(f.member) = Reader<typename Member::value_type>::read(value, context);
                } catch (const Mismatch&) {
                    // Read key by key: a bad value leaves only this field absent.
                }
            } else {
                out.*(f.member) = Reader<typename Member::value_type>::read(value, context);
            }
        } else {
            if (isNull(value)) throw Mismatch{};
            out.*(f.member) = Reader<Member>::read(value, context);
        }
    }

    template <std::size_t... I>
    static constexpr std::array<FieldReader, kCount> readers(std::index_sequence<I...>) {
        return {&readField<I>...};
    }
    template <std::size_t... I>
    static constexpr std::array<std::string_view, kCount> keys(std::index_sequence<I...>) {
        return {fieldAt<I>(T::fields).key...};
    }
    template <std::size_t... I>
    static constexpr std::array<bool, kCount> required(std::index_sequence<I...>) {
        return {isRequired<std::remove_cvref_t<decltype(std::declval<T&>().*(fieldAt<I>(T::fields).member))>>()...};
    }

    static constexpr auto kReaders = readers(std::make_index_sequence<kCount>{});
    static constexpr auto kKeys = keys(std::make_index_sequence<kCount>{});
    static constexpr auto kRequired = required(std::make_index_sequence<kCount>{});

    // The table index of the entry's key, kCount for a key the table lacks.
    static std::size_t indexOf(simdjson::ondemand::field& entry, std::size_t expected) {
        const auto raw = entry.key();
        for (std::size_t step = 0; step < kCount; ++step) {
            const std::size_t i = (expected + step) % kCount;
            if (raw.unsafe_is_equal(kKeys[i])) return i;
        }
        // A key with escapes may still name a field once unescaped.
        if (!hasEscape(raw)) return kCount;
        std::string_view key;
        if (entry.unescaped_key().get(key)) throw Retry{};
        for (std::size_t i = 0; i < kCount; ++i) {
            if (kKeys[i] == key) return i;
        }
        return kCount;
    }
    static bool hasEscape(const simdjson::ondemand::raw_json_string& raw) {
        for (const char* at = raw.raw(); *at != '"'; ++at) {
            if (*at == '\\') return true;
        }
        return false;
    }
};

// Runs `read` over the root value of `text` and checks that nothing follows
// it; false where the document reader must judge the text.
using RootReader = void (*)(Value& root, Context& context, void* target);
bool readDocument(std::string_view text, RootReader read, void* target);

// Reads `text` as T; absent where the document reader must judge it.
template <class T>
std::optional<T> tryRead(std::string_view text) {
    std::optional<T> out;
    const RootReader read = [](Value& root, Context& context, void* target) {
        static_cast<std::optional<T>*>(target)->emplace(Reader<T>::read(root, context));
    };
    if (!readDocument(text, read, &out)) return std::nullopt;
    return out;
}

}  // namespace qv::ondemand
