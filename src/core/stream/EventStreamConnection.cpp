#include "core/stream/EventStreamConnection.h"

#include "core/http/HttpStreaming.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"

namespace qv {
namespace {

// Why reading stopped before the body ended.
enum class Stop { none, cancelledBeforeLive, sessionChangedBeforeLive, cancelled, sessionChanged, lineTooLong };

}  // namespace

std::optional<HttpRequest> EventStreamConnection::buildRequest(std::chrono::milliseconds timeout) {
    HttpRequest resolved;
    try {
        resolved = API::makeRequest(kPath, "GET");
    } catch (const APIError&) {
        return std::nullopt;  // no usable server address
    }
    // The stored session goes only to its own server, never to a run's other one.
    const auto cookie = Store::sessionServerInForce() ? Store::sessionCookie() : std::nullopt;
    if (!cookie) return std::nullopt;

    HttpRequest request;
    request.url = std::move(resolved.url);
    request.method = "GET";
    request.timeout = timeout;
    // Only the session cookie: the stream never rotates or needs "ts_back".
    request.setHeader("Cookie", std::string(Store::kSessionCookie) + "=" + *cookie);
    API::applyCommonHeaders(request);
    return request;
}

StreamOutcome EventStreamConnection::run(const Handlers& handlers) const {
    StreamOutcome outcome;
    outcome.sessionKey = Store::sessionKey();
    const auto request = buildRequest(options_.idleTimeout);
    if (!request) {
        outcome.end = StreamEnd::notConfigured;
        outcome.detail = "no server address or no session";
        return outcome;
    }

    EventStreamParser parser(options_.maxLineBytes);
    std::optional<std::chrono::system_clock::time_point> connectedAt;
    Stop stop = Stop::none;
    auto sessionChanged = [&] { return Store::sessionKey() != outcome.sessionKey; };

    StreamingHandlers streaming;
    streaming.onHead = [&](int status, const HeaderFields&) {
        outcome.status = status;
        if (status != 200) return false;  // nothing of such a body is read
        if (isCancelled()) {
            stop = Stop::cancelledBeforeLive;
            return false;
        }
        if (sessionChanged()) {
            stop = Stop::sessionChangedBeforeLive;
            return false;
        }
        connectedAt = options_.now();
        outcome.wasLive = true;
        if (handlers.onLive) handlers.onLive();
        return true;
    };
    streaming.onBody = [&](std::string_view bytes) {
        if (!connectedAt) return false;
        // The session is looked at once per read: its key is built from the
        // stored server address, too dear for every line of a busy stream.
        if (sessionChanged()) {
            stop = Stop::sessionChanged;
            return false;
        }
        parser.feed(bytes);
        while (const auto line = parser.nextLine()) {
            if (isCancelled()) {
                stop = Stop::cancelled;
                return false;
            }
            if (auto message = parser.apply(*line); message && handlers.onMessage)
                handlers.onMessage(message->event, std::move(message->data));
        }
        if (parser.failed()) {
            stop = Stop::lineTooLong;
            return false;
        }
        return true;
    };

    auto liveLongEnough = [&] { return connectedAt && options_.now() - *connectedAt > options_.retrySoonAfter; };

    SessionConfig session = options_.session;
    session.idleTimeout = options_.idleTimeout;
    try {
        performStreamingRequest(*request, session, streaming);
    } catch (const Cancelled&) {
        outcome.end = StreamEnd::cancelled;
        outcome.retrySoon = connectedAt.has_value();
        return outcome;
    } catch (const TransportError& error) {
        outcome.detail = error.detail();
        outcome.end = connectedAt ? StreamEnd::ended : StreamEnd::failed;
        outcome.retrySoon = liveLongEnough();
        return outcome;
    }

    switch (stop) {
        case Stop::cancelledBeforeLive:
            outcome.end = StreamEnd::cancelled;
            return outcome;
        case Stop::sessionChangedBeforeLive:
            outcome.end = StreamEnd::sessionChanged;
            return outcome;
        case Stop::cancelled:
            outcome.end = StreamEnd::cancelled;
            outcome.retrySoon = true;
            return outcome;
        case Stop::sessionChanged:
            outcome.end = StreamEnd::sessionChanged;
            outcome.retrySoon = true;
            return outcome;
        case Stop::lineTooLong:
            // A server that sends such lines is broken: back off.
            outcome.end = StreamEnd::failed;
            outcome.detail = "a stream line longer than " + std::to_string(parser.maxLineBytes()) + " bytes";
            return outcome;
        case Stop::none:
            break;
    }

    if (outcome.status == 401) {
        outcome.end = StreamEnd::unauthorized;
    } else if (!connectedAt) {
        outcome.end = StreamEnd::failed;
        outcome.detail = "HTTP " + std::to_string(outcome.status.value_or(0));
    } else {
        outcome.end = StreamEnd::ended;
        outcome.retrySoon = liveLongEnough();
    }
    return outcome;
}

}  // namespace qv
