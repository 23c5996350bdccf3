#pragma once
// What moves a request's bytes: libcurl, in a module of its own
// (src/transfer) that the first request opens. libcurl brings some thirty
// libraries with it (TLS, Kerberos, LDAP, SSH, IDN …), which linked into a
// program are loaded and relocated before its first frame; opened with the
// first request, they load on the worker that sends it. What is sent and what
// an answer means (its head, its coding, its errors) stays in HttpTransport.cpp:
// the engine only runs the transfer and says how it ended.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/HttpTransport.h"

namespace qv {

// What a transfer hands back as it goes, on the transferring thread. None of
// these may throw: they are called from libcurl's C frames.
class TransferEvents {
public:
    // One line of an answer's head, its line break included; `url` is the
    // address that answer comes from. False ends the transfer.
    virtual bool headLine(std::string_view line, std::string_view url) = 0;
    // Body bytes as they arrive, still coded as sent. False ends the transfer.
    virtual bool bodyBytes(std::string_view bytes) = 0;
    // A connection stood (TLS included) and the request is about to go out.
    virtual void connected() = 0;
    // Bytes of the body sent so far and in all (-1: not known).
    virtual void sent(std::int64_t sent, std::int64_t total) = 0;
    // The next bytes of a body read from a file: how many, 0 at its end,
    // -1 when it cannot be read.
    virtual std::ptrdiff_t readBody(char* buffer, std::size_t size) = 0;

protected:
    ~TransferEvents() = default;
};

struct EngineRequest {
    const HttpRequest& request;  // address, method and body
    const SessionConfig& config;
    // The header fields as they go out, in order ("Name: value"; "Name;" for
    // an empty value).
    std::vector<std::string> headerLines;
    std::string userAgent;
    // A body read through `TransferEvents::readBody`, of this many bytes.
    std::optional<std::int64_t> bodyFileSize;
    // A stream's body is handed on, not kept: no size limit applies.
    bool streaming = false;
    std::stop_token stop;
};

struct EngineOutcome {
    enum class End {
        finished,   // the transfer ran to its end: see `code`
        cancelled,  // the stop token was stopped
        idle,       // no data for the idle time, `quiet` long
    };
    End end = End::finished;
    int code = 0;        // libcurl's result code; 0: a whole answer came
    std::string detail;  // libcurl's own text for it
    std::chrono::milliseconds quiet{0};
    int status = 0;        // of the final answer
    std::string finalUrl;  // after redirects; empty: the request's
};

class HttpEngine {
public:
    // Runs one transfer on the calling thread until it ends.
    virtual EngineOutcome transfer(const EngineRequest& request, TransferEvents& events) const = 0;
    // Lets go of the pooled connections, DNS answers and TLS sessions.
    virtual void closePooledConnections() const = 0;

protected:
    ~HttpEngine() = default;
};

// The module and the function it exports, which returns the process's engine.
inline constexpr const char* kTransferModule = "quorvel-transfer";
inline constexpr const char* kTransferEntry = "quorvel_http_engine";
using HttpEngineEntry = const HttpEngine* (*)();

}  // namespace qv
