#include "core/model/AssistantChat.h"

#include <functional>

namespace qv {

namespace {

std::size_t combineHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t hashOptional(const std::optional<std::string>& text) {
    return text ? std::hash<std::string>{}(*text) : 0x51ed27;
}

}  // namespace

std::size_t AISource::hash() const {
    return combineHash(combineHash(hashOptional(title), hashOptional(url)), hashOptional(snippet));
}

std::size_t AIDetail::hash() const {
    return combineHash(std::hash<std::string>{}(label), std::hash<std::string>{}(value));
}

AICardList AICardList::readJson(const Json& json) {
    if (!json.is_array()) detail::throwTypeMismatch("an array", json);
    AICardList out;
    for (const auto& element : json) {
        try {
            out.items.push_back(JsonCodec<AICard>::read(element));
        } catch (const DecodeError&) {
            // Stepped past: a card this client cannot read costs only itself.
        }
    }
    return out;
}

Json AICardList::writeJson() const { return toJson(items); }

AIActionResult AIActionResult::readJson(const Json& json) {
    AIActionResult out;
    if (!json.is_object()) return out;
    readTableFields(json, out);
    return out;
}

}  // namespace qv
