#include "core/net/APIError.h"

#include <curl/curl.h>

namespace qv {
namespace {

std::string describe(APIError::Kind kind, int status, const std::optional<std::string>& message) {
    switch (kind) {
        case APIError::Kind::http:
            // An empty message is still the server's message.
            if (message) return *message;
            return "Server error (HTTP " + std::to_string(status) + ")";
        case APIError::Kind::notConfigured:
            return "No server configured yet.";
        case APIError::Kind::unauthorized:
            return "Signed out \u2014 sign in again.";
        case APIError::Kind::demo:
            return "This demo is read-only";
    }
    return {};
}

}  // namespace

APIError::APIError(Kind kind, int status, std::optional<std::string> message)
    : kind_(kind), status_(status), message_(std::move(message)), description_(describe(kind_, status_, message_)) {}

APIError APIError::http(int status, std::optional<std::string> message) {
    return APIError(Kind::http, status, std::move(message));
}
APIError APIError::notConfigured() { return APIError(Kind::notConfigured, 0, std::nullopt); }
APIError APIError::unauthorized() { return APIError(Kind::unauthorized, 0, std::nullopt); }
APIError APIError::demo() { return APIError(Kind::demo, 0, std::nullopt); }

}  // namespace qv
