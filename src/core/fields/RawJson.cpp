#include "core/fields/RawJson.h"

#include <nlohmann/json.hpp>

#include "core/fields/FieldListing.h"
#include "core/json/Json.h"
#include "core/text/Format.h"

namespace qv::fields {
namespace {

bool secretWord(std::string_view lower) {
    for (std::string_view word : {"token", "secret", "password", "passwd"})
        if (lower.find(word) != std::string_view::npos) return true;
    return false;
}

// The plain json type keeps its object keys sorted.
nlohmann::json sortedCopy(const nlohmann::json& value, bool maskSecrets) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = maskSecrets && isSecretMemberName(it.key()) ? nlohmann::json(std::string(kMaskedValue))
                                                                        : sortedCopy(it.value(), maskSecrets);
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : value) out.push_back(sortedCopy(element, maskSecrets));
        return out;
    }
    return value;
}

}  // namespace

bool isSecretMemberName(std::string_view name) { return secretWord(lowerCased(name)); }

std::string prettyJsonText(const std::optional<JSONValue>& value, bool maskSecrets) {
    if (!value) return "null";
    try {
        const auto sorted = sortedCopy(nlohmann::json::parse(dumpJson(value->toJson())), maskSecrets);
        // Outside strings JSON has no "/", so every one is inside a string; a
        // ":" outside a string ends a key and gets a blank before it too.
        std::string text = sorted.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        std::string escaped;
        escaped.reserve(text.size() + text.size() / 8);
        bool inString = false, escapedNext = false;
        for (char c : text) {
            if (inString) {
                if (escapedNext)
                    escapedNext = false;
                else if (c == '\\')
                    escapedNext = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == ':') {
                escaped += ' ';
            }
            if (c == '/') escaped += '\\';
            escaped += c;
        }
        return escaped;
    } catch (const std::exception&) {
        return std::string(kMissing);
    }
}

bool holdsSecrets(const JSONValue& value) {
    if (const auto* object = value.asObject()) {
        for (const auto& [name, member] : *object)
            if (isSecretMemberName(name) || holdsSecrets(member)) return true;
    } else if (const auto* array = value.asArray()) {
        for (const auto& element : *array)
            if (holdsSecrets(element)) return true;
    }
    return false;
}

}  // namespace qv::fields
