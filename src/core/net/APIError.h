#pragma once
// The errors of a server call: `APIError` carries the text the member sees;
// `TransportError` is a request that never got an HTTP answer.

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/http/TransportError.h"

namespace qv {

class APIError : public std::exception {
public:
    enum class Kind { http, notConfigured, unauthorized, demo };

    // Status 0 stands for "no HTTP status" (not an HTTP answer, the cache's
    // own failures).
    static APIError http(int status, std::optional<std::string> message = std::nullopt);
    static APIError notConfigured();
    static APIError unauthorized();
    static APIError demo();

    Kind kind() const { return kind_; }
    int status() const { return status_; }  // 0 unless `http`
    const std::optional<std::string>& message() const { return message_; }

    // What the member sees; `what()` is the same text.
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const APIError& other) const {
        return kind_ == other.kind_ && status_ == other.status_ && message_ == other.message_;
    }

private:
    APIError(Kind kind, int status, std::optional<std::string> message);

    Kind kind_;
    int status_;
    std::optional<std::string> message_;
    std::string description_;
};

}  // namespace qv
