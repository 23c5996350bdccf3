#pragma once
// HTTP for every program: a blocking transfer that honours the ambient stop
// token, over one process-wide share of connections, DNS answers and TLS
// sessions. The bytes move through libcurl in a module opened with the first
// request (HttpEngine.h); everything about a transfer is set explicitly, not
// left at curl's defaults: http and https only, a small redirect limit, never
// from https back to http, TLS 1.2 or newer, certificates always verified, no
// cookie engine, gzip decoded here so that a body cut short is caught.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/KeepAlive.h"

namespace qv {

struct HeaderField {
    std::string name;
    std::string value;
    bool operator==(const HeaderField&) const = default;
};
using HeaderFields = std::vector<HeaderField>;

// The first field of that name (names compare without regard to case).
std::optional<std::string> headerValue(const HeaderFields& fields, std::string_view name);

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HeaderFields headers;  // sent in this order
    std::optional<std::string> body;
    // The body read from this file as it goes out, never held whole (an
    // archive's upload); `body` must then be absent. The file's size is read
    // when the transfer starts.
    std::optional<std::filesystem::path> bodyFile;
    // Bytes of the body sent so far and in all, as the transfer reports them,
    // on the transferring thread.
    std::function<void(std::int64_t sent, std::int64_t total)> onSendProgress;
    // No data for this long fails the request (combined with the session's
    // own limit: the smaller one applies).
    std::chrono::milliseconds timeout{60'000};

    std::optional<std::string> header(std::string_view name) const { return headerValue(headers, name); }
    // Replaces every field of that name with one field at the end.
    void setHeader(std::string_view name, std::string value);
    void removeHeader(std::string_view name);
};

struct HttpResponse {
    int status = 0;
    std::string statusLine;  // of the final answer, as sent ("HTTP/1.1 503 Service Unavailable")
    std::string url;         // the final address, after redirects
    HeaderFields headers;    // all fields of the final answer, in order, repeats kept
    std::string body;

    std::optional<std::string> header(std::string_view name) const { return headerValue(headers, name); }
    std::vector<std::string> headerValues(std::string_view name) const;
};

// How requests of one kind are sent. Any values may be given (tests use short
// time-outs); the three configurations of the client are below.
struct SessionConfig {
    // No data for this long (connecting included) fails the request.
    std::chrono::milliseconds idleTimeout{kStreamKeepAlive};
    // No connection (TLS included) within this fails the request, so that a
    // server that cannot be reached says so soon (the smaller of this and the
    // idle limit applies).
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole request, answer included, must end within this; none: no limit.
    std::optional<std::chrono::milliseconds> totalTimeout;
    // Off: a 3xx answer is handed to the caller with its "Location" field.
    bool followRedirects = true;
    long maxRedirects = 5;
    // Certificates to trust instead of the system's; none: the system's.
    // Verification is never off.
    std::optional<std::filesystem::path> caFile;
    // A larger answer fails, also one that only inflates past it: the
    // largest JSON answer of the server (a year of one field by the minute,
    // about 20 MB) fits with room to spare. Pictures and transfers set their own.
    std::size_t maxBodyBytes = std::size_t(64) << 20;

    static const SessionConfig& main();        // 10 s to connect, 75 s without data, no total limit
    static const SessionConfig& quick();       // 10 s to connect, 12 s without data, 25 s in all
    static const SessionConfig& noRedirect();  // main's limits, redirects handed back
};

// Lets go of the pooled connections, DNS answers and TLS sessions: idle
// connections close once no transfer uses them any more. For a change of
// server, and for tests whose server must see its connections end.
void closePooledConnections();

// Sends the request and waits for the whole answer (any status). Throws
// `TransportError` when no whole HTTP answer came (a body shorter than its
// declared length or a compressed body cut short included, and a redirect
// from https to http), and `Cancelled` when the ambient stop token was
// stopped before or during the transfer.
HttpResponse performRequest(const HttpRequest& request, const SessionConfig& config);

}  // namespace qv
