#include "core/model/OnDemandReader.h"

#include <cstring>

namespace qv::ondemand {
namespace {

using simdjson::ondemand::json_type;

// Answers above this size get a parser of their own, so that a thread does not
// keep the memory of its largest answer for good.
constexpr std::size_t kKeptParserLimit = 8 << 20;

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The parser and a padded copy of the text, kept per thread between answers.
struct Workspace {
    simdjson::ondemand::parser parser;
    std::string padded;
    bool busy = false;
};

bool readWith(Workspace& workspace, std::string_view text, RootReader read, void* target) {
    // The parser reads a few bytes past the text's end.
    workspace.padded.assign(text);
    workspace.padded.append(simdjson::SIMDJSON_PADDING, ' ');
    simdjson::ondemand::document document;
    if (workspace.parser.iterate(workspace.padded.data(), text.size(), workspace.padded.size()).get(document))
        return false;
    Value root;
    if (document.get_value().get(root)) return false;  // a scalar text: rare, left to the document reader
    Context context;
    try {
        read(root, context, target);
    } catch (const Mismatch&) {
        return false;
    } catch (const Retry&) {
        return false;
    }
    // Nothing may follow the root value: its location is then out of bounds.
    return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

}  // namespace

bool readDocument(std::string_view text, RootReader read, void* target) {
    // The document parser refuses any NUL byte; so the reader leaves such a
    // text to it.
    if (std::memchr(text.data(), '\0', text.size())) return false;
    thread_local Workspace kept;
    if (kept.busy || text.size() > kKeptParserLimit) {
        Workspace own;
        return readWith(own, text, read, target);
    }
    kept.busy = true;
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{kept.busy};
    return readWith(kept, text, read, target);
}

json_type typeOf(Value& value) {
    json_type type;
    if (value.type().get(type)) throw Retry{};
    return type;
}

void skipChecked(Value& value, Context& context) {
    switch (typeOf(value)) {
        case json_type::array:
            context.enter();
            for (auto element : openArray(value)) {
                Value item;
                if (std::move(element).get(item)) throw Retry{};
                skipChecked(item, context);
            }
            context.leave();
            return;
        case json_type::object:
            context.enter();
            for (auto member : openObject(value)) {
                simdjson::ondemand::field entry;
                std::string_view key;
                if (std::move(member).get(entry) || entry.unescaped_key().get(key)) throw Retry{};
                Value item = entry.value();
                skipChecked(item, context);
            }
            context.leave();
            return;
        case json_type::number:
            readNumber(value);
            return;
        case json_type::string: {
            std::string_view text;
            if (value.get_string().get(text)) throw Retry{};
            return;
        }
        case json_type::boolean:
            readBool(value);
            return;
        case json_type::null:
            isNull(value);
            return;
    }
    throw Retry{};
}

void mismatch(Value& value, Context& context) {
    skipChecked(value, context);
    throw Mismatch{};
}

JsonNumber readNumber(Value& value) {
    const std::string_view token = value.raw_json_token();
    // As the document parser reads it: a number without fraction or exponent
    // is a whole number, which must fit 64 bits.
    if (token.find_first_of(".eE") == std::string_view::npos) {
        if (token.starts_with('-')) {
            std::int64_t negative;
            if (value.get_int64().get(negative)) throw Retry{};
            return negative;
        }
        std::uint64_t whole;
        if (value.get_uint64().get(whole)) throw Retry{};
        return whole;
    }
    double nearest;
    if (value.get_double().get(nearest)) throw Retry{};
    return nearest;
}

std::string readString(Value& value) {
    std::string_view text;
    if (value.get_string().get(text)) throw Retry{};
    return std::string(text);
}

bool readBool(Value& value) {
    bool flag;
    if (value.get_bool().get(flag)) throw Retry{};
    return flag;
}

bool isNull(Value& value) {
    if (typeOf(value) != json_type::null) return false;
    const std::string_view token = value.raw_json_token();
    if (!token.starts_with("null") || (token.size() > 4 && !isJsonSpace(token[4]))) throw Retry{};
    return true;
}

simdjson::ondemand::array openArray(Value& value) {
    simdjson::ondemand::array array;
    if (value.get_array().get(array)) throw Retry{};
    return array;
}

simdjson::ondemand::object openObject(Value& value) {
    simdjson::ondemand::object object;
    if (value.get_object().get(object)) throw Retry{};
    return object;
}

Json subtreeDocument(Value& value, const Context& context) {
    std::string_view raw;
    switch (typeOf(value)) {
        case json_type::array:
            if (openArray(value).raw_json().get(raw)) throw Retry{};
            break;
        case json_type::object:
            if (openObject(value).raw_json().get(raw)) throw Retry{};
            break;
        default:
            raw = value.raw_json_token();
            break;
    }
    try {
        return parseJson(raw, kMaxJsonDepth - context.depth);
    } catch (const DecodeError&) {
        throw Retry{};
    }
}

JSONValue Reader<JSONValue>::read(Value& value, Context& context) {
    switch (typeOf(value)) {
        case json_type::string:
            return JSONValue::string(readString(value));
        case json_type::number:
            return JSONValue::fromNumber(readNumber(value));
        case json_type::boolean:
            return JSONValue::boolean(readBool(value));
        case json_type::null:
            isNull(value);
            return JSONValue();
        case json_type::array:
        case json_type::object:
            break;
    }
    return JSONValue::fromJson(subtreeDocument(value, context));
}

LenientText Reader<LenientText>::read(Value& value, Context& context) {
    switch (typeOf(value)) {
        case json_type::string:
            return {readString(value)};
        case json_type::number:
            return LenientText::fromNumber(readNumber(value));
        case json_type::boolean:
            return {readBool(value) ? "true" : "false"};
        default:
            skipChecked(value, context);
            return {};
    }
}

}  // namespace qv::ondemand
