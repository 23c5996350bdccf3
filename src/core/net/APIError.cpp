#include "core/net/APIError.h"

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

std::string orStatus(std::string detail, int status) {
    if (detail.empty() && status != 0) return "HTTP " + std::to_string(status);
    return detail;
}

}  // namespace

APIError::APIError(Kind kind, int status, std::optional<std::string> message, std::string detail)
    : kind_(kind),
      status_(status),
      message_(std::move(message)),
      description_(describe(kind_, status_, message_)),
      detail_(std::move(detail)) {}

APIError APIError::http(int status, std::optional<std::string> message, std::string detail) {
    return APIError(Kind::http, status, std::move(message), orStatus(std::move(detail), status));
}
APIError APIError::gateway(int status, std::string detail) {
    APIError error = http(status, std::nullopt, std::move(detail));
    error.fromGateway_ = true;
    return error;
}
APIError APIError::notConfigured() {
    return APIError(Kind::notConfigured, 0, std::nullopt, "no usable server address");
}
APIError APIError::unauthorized(std::string detail) {
    return APIError(Kind::unauthorized, 0, std::nullopt, orStatus(std::move(detail), 401));
}
APIError APIError::demo(std::string detail) {
    return APIError(Kind::demo, 0, std::nullopt, orStatus(std::move(detail), 403));
}

}  // namespace qv
