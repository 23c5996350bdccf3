#pragma once
// The errors of a server call: `APIError` carries the text the member sees
// and, apart from it, the technical detail; `TransportError` is a request
// that never got a usable HTTP answer.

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
    // own failures, a request refused before it was sent). `detail`: the
    // status line and the server's error code as they came; empty: "HTTP
    // <status>" (nothing for status 0).
    static APIError http(int status, std::optional<std::string> message = std::nullopt, std::string detail = {});
    // A 502, 503 or 504 that a proxy or tunnel in front of the server gave in
    // its own words: the server itself did not answer.
    static APIError gateway(int status, std::string detail = {});
    static APIError notConfigured();
    static APIError unauthorized(std::string detail = {});
    static APIError demo(std::string detail = {});

    Kind kind() const { return kind_; }
    int status() const { return status_; }  // 0 unless `http`
    const std::optional<std::string>& message() const { return message_; }
    // Not the server's answer but a gateway's (see `gateway`): whether the
    // server did what was asked is unknown, and the server is no nearer.
    bool fromGateway() const { return fromGateway_; }

    // What the member sees; `what()` is the same text.
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }
    // The technical side ("HTTP/1.1 503 Service Unavailable; error: busy"),
    // for a details line or a log; may be empty.
    const std::string& detail() const { return detail_; }

    // Equal errors say the same to the member; the detail does not count.
    bool operator==(const APIError& other) const {
        return kind_ == other.kind_ && status_ == other.status_ && message_ == other.message_;
    }

private:
    APIError(Kind kind, int status, std::optional<std::string> message, std::string detail);

    Kind kind_;
    int status_;
    std::optional<std::string> message_;
    std::string description_;
    std::string detail_;
    bool fromGateway_ = false;
};

}  // namespace qv
