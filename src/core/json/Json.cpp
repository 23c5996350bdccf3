#include "core/json/Json.h"

namespace qv {
namespace {

// The library's own DOM builder with a depth count in front of it, and a
// check of the numbers it is handed.
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    DepthLimitedSax(Json& root, int maxDepth) : json_sax_dom_parser(root, false), maxDepth_(maxDepth) {}

    // The library reads a whole number too large for 64 bits as a float: its
    // last digits would be gone without a word.
    bool number_float(double value, const std::string& text) {
        if (text.find_first_of(".eE") == std::string::npos)
            throw DecodeError("number out of range: " + text.substr(0, 40));
        return json_sax_dom_parser::number_float(value, text);
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        if (error.id == kNumberOverflow) throw DecodeError("number out of range: " + token.substr(0, 40));
        return json_sax_dom_parser::parse_error(position, token, error);
    }

    bool start_object(std::size_t size) {
        if (++depth_ > maxDepth_) throw DecodeError("JSON nests deeper than " + std::to_string(maxDepth_) + " levels");
        return json_sax_dom_parser::start_object(size);
    }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t size) {
        if (++depth_ > maxDepth_) throw DecodeError("JSON nests deeper than " + std::to_string(maxDepth_) + " levels");
        return json_sax_dom_parser::start_array(size);
    }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }

private:
    static constexpr int kNumberOverflow = 406;  // the library's "number overflow parsing"
    int depth_ = 0;
    int maxDepth_;
};

}  // namespace

Json parseJson(std::string_view text, int maxDepth) {
    // The library takes a NUL for the end of the input and would ignore what
    // follows it; no JSON text holds one.
    if (text.find('\0') != std::string_view::npos) throw DecodeError("invalid JSON: a NUL byte");
    Json root;
    DepthLimitedSax sax(root, maxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    } catch (const nlohmann::json::exception& error) {
        throw DecodeError(std::string("invalid JSON: ") + error.what());
    }
    if (!ok || sax.is_errored()) throw DecodeError("invalid JSON");
    return root;
}

std::string dumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string jsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            break;
    }
    return "nothing";
}

}  // namespace qv
