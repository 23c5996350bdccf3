#include "Routes.h"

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

}  // namespace qv::devserver
