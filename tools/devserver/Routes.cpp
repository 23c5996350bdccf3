#include "Routes.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace qv::devserver {

std::optional<Json> RouteRequest::jsonBody() const {
    try {
        auto body = parseJson(http.body);
        if (body.is_object()) return body;
    } catch (const DecodeError&) {
    }
    return std::nullopt;
}

bool matchPattern(std::string_view pattern, std::string_view path,
                  std::map<std::string, std::string, std::less<>>& params) {
    params.clear();
    while (!pattern.empty() || !path.empty()) {
        if (pattern.empty() || path.empty() || pattern.front() != '/' || path.front() != '/') return false;
        pattern.remove_prefix(1);
        path.remove_prefix(1);
        const auto patternSegment = pattern.substr(0, pattern.find('/'));
        const auto pathSegment = path.substr(0, path.find('/'));
        if (patternSegment.starts_with(':')) {
            if (pathSegment.empty()) return false;
            params.emplace(patternSegment.substr(1), pathSegment);
        } else if (patternSegment != pathSegment) {
            return false;
        }
        pattern.remove_prefix(patternSegment.size());
        path.remove_prefix(pathSegment.size());
    }
    return true;
}

std::optional<std::string> param(const RouteRequest& request, const char* name) {
    if (!request.http.has_param(name)) return std::nullopt;
    return request.http.get_param_value(name);
}

std::optional<std::int64_t> wholeParam(const RouteRequest& request, const char* name) {
    const auto text = param(request, name);
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

std::optional<Json> readSampleJson(const ServerState& state, std::string_view file) {
    std::ifstream in(state.dataDir() / file, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) return std::nullopt;
    try {
        return parseJson(text.str());
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

}  // namespace qv::devserver
