#include "core/json/Json.h"

namespace qv {
namespace {

// The library's own DOM builder with a depth count in front of it.
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    DepthLimitedSax(Json& root, int maxDepth) : json_sax_dom_parser(root, false), maxDepth_(maxDepth) {}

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
    int depth_ = 0;
    int maxDepth_;
};

}  // namespace

Json parseJson(std::string_view text, int maxDepth) {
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
