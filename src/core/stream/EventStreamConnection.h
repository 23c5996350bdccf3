#pragma once
// One connection to the server's live event stream "/api/stream": built from
// the stored server address and session cookie, read line by line on the
// calling thread until the body ends, the connection drops, the task is
// cancelled (looked at before every line) or the session changes (looked at
// before every read). What the messages mean is the caller's
// business; so is the wait before the next connection (ReconnectPolicy).

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/http/HttpTransport.h"
#include "core/stream/EventStreamParser.h"
#include "core/stream/LiveStaleness.h"

namespace qv {

enum class StreamEnd {
    notConfigured,   // no usable server address or no session cookie
    unauthorized,    // 401: the caller asks "/api/auth" whether the session ended
    failed,          // no connection, another status, a line too long, no data for the idle time
    ended,           // the live body ended or the connection dropped
    cancelled,       // the ambient stop token was stopped
    sessionChanged,  // sign-out, a new sign-in or another server while connected
};

struct StreamOutcome {
    StreamEnd end = StreamEnd::failed;
    // Wait one second before the next connection instead of backing off.
    bool retrySoon = false;
    bool wasLive = false;       // a 200 answer came and onLive ran
    std::optional<int> status;  // the HTTP status, when an answer came
    std::string detail;         // why it failed, for a log line (no cookies, no query)
    // The session key noted at the start; the sign-in check after a 401 acts
    // only while the key is still this one.
    std::optional<std::string> sessionKey;
};

struct StreamConnectionOptions {
    SessionConfig session = SessionConfig::main();
    // Nothing at all (keep-alive comments included) for this long fails the connection.
    std::chrono::milliseconds idleTimeout = kStreamKeepAlive;
    std::size_t maxLineBytes = EventStreamParser::kDefaultMaxLineBytes;
    // A connection that was live longer than this is retried soon.
    std::chrono::milliseconds retrySoonAfter{10'000};
    // The wall clock that measures how long it was live.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
};

class EventStreamConnection {
public:
    struct Handlers {
        // A 200 answer came; runs before the first line is read.
        std::function<void()> onLive;
        // One "data:" line with the current event name, in stream order. The
        // next line is read only after this returns.
        std::function<void(const std::string& event, std::string data)> onMessage;
    };

    static constexpr std::string_view kPath = "/api/stream";

    explicit EventStreamConnection(StreamConnectionOptions options = {}) : options_(std::move(options)) {}

    // Runs the whole connection on the calling thread, under its ambient stop
    // token. Never throws for the stream's own failures; an exception thrown
    // by a handler (other than `Cancelled`) passes through.
    StreamOutcome run(const Handlers& handlers) const;

    // The request one connection sends; absent without an address or a cookie.
    static std::optional<HttpRequest> buildRequest(std::chrono::milliseconds timeout);

private:
    StreamConnectionOptions options_;
};

}  // namespace qv
