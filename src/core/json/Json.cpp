#include "core/json/Json.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace qv {
namespace {

// Builds the value from the library's events, with a depth count, a check of
// the numbers it is handed, and keys placed in linear time: the library's own
// builder looks each key up in the ordered object from the front, so an object
// of n keys took n² steps (seconds for a settings file of many keys).
class DomBuilder {
public:
    DomBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return place(nullptr); }
    bool boolean(bool value) { return place(value); }
    bool number_integer(Json::number_integer_t value) { return place(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(value); }
    // The library reads a whole number too large for 64 bits as a float: its
    // last digits would be gone without a word. The text it hands over has the
    // process locale's decimal mark in place of the point ("1,5" under German),
    // so a whole number is told by its characters, not by looking for a ".".
    bool number_float(Json::number_float_t value, const std::string& text) {
        if (text.find_first_not_of("-0123456789") == std::string::npos)
            throw DecodeError("number out of range: " + text.substr(0, 40));
        return place(value);
    }
    bool string(std::string& value) { return place(std::move(value)); }
    bool binary(Json::binary_t& value) { return place(std::move(value)); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // A key met again keeps its first place and takes the later value, as the
    // library's builder does.
    bool key(std::string& name) {
        Open& open = stack_.back();
        // The ordered object is a vector of pairs underneath; its own look-ups walk it.
        auto& members = static_cast<std::vector<Json::object_t::value_type>&>(open.value->get_ref<Json::object_t&>());
        if (members.size() < kIndexFrom) {
            auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; });
            if (it != members.end()) return member(&it->second);
        } else {
            if (open.index.empty())
                for (std::size_t i = 0; i < members.size(); ++i) open.index.emplace(members[i].first, i);
            if (auto found = open.index.find(name); found != open.index.end())
                return member(&members[found->second].second);
            open.index.emplace(name, members.size());
        }
        members.emplace_back(std::move(name), nullptr);
        return member(&members.back().second);
    }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) {
        if (error.id == kNumberOverflow) throw DecodeError("number out of range: " + token.substr(0, 40));
        return false;
    }

private:
    static constexpr int kNumberOverflow = 406;  // the library's "number overflow parsing"
    // Objects this small are searched; larger ones get an index of their keys.
    static constexpr std::size_t kIndexFrom = 16;

    struct Open {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;  // key → place, for large objects
    };

    bool member(Json* slot) {
        member_ = slot;
        return true;
    }

    // Where the next value goes: the root, the end of the open array, or the
    // slot of the key just read.
    template <class V>
    Json* placeAt(V&& value) {
        if (stack_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Json& open = *stack_.back().value;
        if (open.is_array()) {
            open.get_ref<Json::array_t&>().emplace_back(std::forward<V>(value));
            return &open.get_ref<Json::array_t&>().back();
        }
        *member_ = Json(std::forward<V>(value));
        return member_;
    }
    template <class V>
    bool place(V&& value) {
        placeAt(std::forward<V>(value));
        return true;
    }
    bool open(Json empty) {
        if (static_cast<int>(stack_.size()) >= maxDepth_)
            throw DecodeError("JSON nests deeper than " + std::to_string(maxDepth_) + " levels");
        stack_.push_back({placeAt(std::move(empty)), {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    int maxDepth_;
    std::vector<Open> stack_;
    Json* member_ = nullptr;
};

}  // namespace

Json parseJson(std::string_view text, int maxDepth) {
    // The library takes a NUL for the end of the input and would ignore what
    // follows it; no JSON text holds one.
    if (text.find('\0') != std::string_view::npos) throw DecodeError("invalid JSON: a NUL byte");
    Json root;
    DomBuilder builder(root, maxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
    } catch (const nlohmann::json::exception& error) {
        throw DecodeError(std::string("invalid JSON: ") + error.what());
    }
    if (!ok) throw DecodeError("invalid JSON");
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
