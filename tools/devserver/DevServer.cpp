#include "DevServer.h"

#include <fstream>
#include <sstream>

#include "AssistantRoutes.h"
#include "Connection.h"
#include "Cookies.h"
#include "RawAnswer.h"
#include "Routes.h"
#include "TeslaRoutes.h"

namespace qv::devserver {
namespace {

constexpr std::string_view kControlPrefix = "/__control/";
constexpr std::string_view kAppPrefix = "/api/app/";
// An import's archive is the largest body the server takes (its limit is
// checked by the import route).
constexpr std::size_t kLargestBody = 128 * 1024 * 1024;
// An idle keep-alive connection holds a worker, and a client keeps several open
// besides its stalled and streaming requests, so more than the library's one per
// core; not many more, since each test starts its own server.
constexpr std::size_t kWorkers = 16;

// Cut off mid-record: what a proxy that gave up half-way might pass on.
constexpr std::string_view kGarbageBody = R"({"ok":true,"vehicles":[{"vin":"5YJ3)";

// Headers the HTTP library adds to a request itself; the client never sent them.
bool isLibraryHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

// A web page that rebinds its own host name to 127.0.0.1 must not reach the
// server: only requests addressed to a loopback name are answered.
bool addressedToLoopback(const httplib::Request& request) {
    if (!request.has_header("Host")) return true;
    const auto host = request.get_header_value("Host");
    const auto name = std::string_view(host).substr(0, host.find(':'));
    return name == "127.0.0.1" || name == "localhost";
}

Json logEntry(const httplib::Request& request) {
    Json headers = Json::object();
    for (const auto& [name, value] : request.headers) {
        if (isLibraryHeader(name)) continue;
        auto& slot = headers[name];
        slot = slot.is_string() ? Json(slot.get<std::string>() + ", " + value) : Json(value);
    }
    const auto question = request.target.find('?');
    return Json{{"method", request.method},
                {"path", request.path},
                {"target", request.target},  // as sent, before the server decoded it
                {"query", question == std::string::npos ? std::string() : request.target.substr(question + 1)},
                {"headers", std::move(headers)},
                {"body", request.body}};
}

Reply fixtureReply(const ServerState& state, std::string_view file) {
    std::ifstream in(state.dataDir() / file, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    Reply reply;
    reply.body = std::move(text).str();
    return reply;
}

Reply faultReply(const Fault& fault) {
    Reply reply;
    reply.status = fault.status;
    reply.body = fault.body.empty()
                     ? dumpJson(Json{{"ok", false},
                                     {"error", "injected_fault"},
                                     {"message", "Injected failure (HTTP " + std::to_string(fault.status) + ")."}})
                     : fault.body;
    reply.headers = fault.headers;
    return reply;
}

void write(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.headers.emplace(name, value);
    for (const auto& cookie : reply.setCookies) response.headers.emplace("Set-Cookie", cookie);
    if (reply.chunks)
        response.set_chunked_content_provider(reply.contentType, reply.chunks, reply.releaseChunks);
    else
        response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

DevServer::DevServer(ServerConfig config) : state_(std::move(config)) {
    http_.set_payload_max_length(kLargestBody);
    // Headers and body go out in separate writes: without this, Nagle and the
    // client's delayed acknowledgement add some 40 ms to every answer.
    http_.set_tcp_nodelay(true);
    http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // Idle keep-alive connections hold a worker until they time out, and a
    // stop waits for every worker: keep the wait short.
    http_.set_keep_alive_timeout(1);
    // The library's default would put the exception's text into a response header.
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        write(errorReply(500, "internal_error", "The local server failed on this request."), response);
    });
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    // Every method goes through one dispatcher so that logging and faults apply alike.
    http_.Get(".*", handler);
    http_.Post(".*", handler);
    http_.Put(".*", handler);
    http_.Patch(".*", handler);
    http_.Delete(".*", handler);
    http_.Options(".*", handler);
}

int DevServer::bind(int port) {
    if (port == 0) return http_.bind_to_any_port("127.0.0.1");
    return http_.bind_to_port("127.0.0.1", port) ? port : -1;
}

bool DevServer::run() { return http_.listen_after_bind(); }

bool DevServer::isListening() const { return http_.is_running(); }

void DevServer::stop() {
    state_.beginStopping();
    http_.stop();
}

void DevServer::handle(const httplib::Request& request, httplib::Response& response) {
    if (!addressedToLoopback(request)) {
        write(errorReply(403, "forbidden", "This server answers loopback addresses only."), response);
        return;
    }
    if (request.path.starts_with(kControlPrefix)) {
        write(answerControl(request), response);
        return;
    }

    state_.log.add(logEntry(request));
    const auto fault = state_.faults.take(request.method, request.path, [&](const std::string& name) {
        return request.has_param(name) ? std::optional<std::string>(request.get_param_value(name)) : std::nullopt;
    });
    if (fault) {
        switch (fault->mode) {
            case FaultMode::Status:
                write(faultReply(*fault), response);
                return;
            case FaultMode::Drop:
                if (!dropConnection(request))
                    write(errorReply(500, "drop_failed", "The connection could not be dropped."), response);
                return;
            case FaultMode::Garbage:
                write(Reply{200, std::string(kGarbageBody), "application/json", {}, {}, {}, {}}, response);
                return;
            case FaultMode::Stall:
                if (!state_.sleepUnlessStopping(fault->stall)) {
                    dropConnection(request);
                    return;
                }
                break;
            case FaultMode::Raw:
                if (!sendRawAnswer(request, *fault))
                    write(errorReply(500, "raw_failed", "The raw answer could not be written."), response);
                return;
            case FaultMode::ExpiredCookie:
                break;
        }
    }

    auto reply = answerApi(request);
    if (fault && fault->mode == FaultMode::ExpiredCookie) {
        const auto session = cookieValue(request.get_header_value("Cookie"), kSessionCookie);
        reply.setCookies.push_back(expiredCookieHeader(kSessionCookie, session.value_or("")));
    }
    write(reply, response);
}

Reply DevServer::answerControl(const httplib::Request& request) {
    if (request.remote_addr != "127.0.0.1") return errorReply(403, "forbidden", "Control is for loopback only.");
    // A JSON content type makes a browser ask first before posting across sites,
    // which no page gets past: a form on some web page cannot flip these switches.
    if (request.method == "POST" && !request.get_header_value("Content-Type").starts_with("application/json"))
        return errorReply(415, "unsupported_media_type", "Control requests are JSON.");
    RouteRequest routed{request, {}, {}, {}};
    for (const auto& route : controlRoutes()) {
        if (route.method == request.method && matchPattern(route.pattern, request.path, routed.params))
            return route.handler(state_, routed);
    }
    return errorReply(404, "not_found", "No such control.");
}

Reply DevServer::answerApi(const httplib::Request& request) {
    RouteRequest routed{request, {}, {}, {}};
    if (auto session = cookieValue(request.get_header_value("Cookie"), kSessionCookie)) {
        if (const auto memberId = state_.sessions.memberFor(*session)) {
            routed.member = state_.accounts.find(*memberId);
            if (routed.member) routed.session = std::move(session);
        }
    }
    if ((request.path.starts_with(kAppPrefix) || request.path == "/api/app") && !routed.member)
        return jsonReply(401, Json{{"error", "unauthorized"}});

    // Routes match the path as sent, so that an escaped "/" stays inside its
    // segment as on the real server; the segments are decoded after the match.
    const auto sentPath = request.target.substr(0, request.target.find('?'));
    const auto matches = [&](std::string_view pattern) {
        if (!matchPattern(pattern, sentPath, routed.params)) return false;
        for (auto& [name, value] : routed.params) value = httplib::detail::decode_url(value, false);
        return true;
    };
    auto reply = [&] {
        bool pathKnown = false;
        for (const auto routes : {accessRoutes(), apiRoutes(), operationsRoutes(), storageRoutes(), teslaRoutes(),
                                  adminRoutes(), driveRoutes(), assistantRoutes(), transferRoutes()}) {
            for (const auto& route : routes) {
                if (!matches(route.pattern)) continue;
                if (route.method == request.method) return route.handler(state_, routed);
                pathKnown = true;
            }
        }
        for (const auto& route : fixtureRoutes()) {
            if (!matches(route.pattern)) continue;
            if (route.method == request.method) return fixtureReply(state_, route.file);
            pathKnown = true;
        }
        return pathKnown ? errorReply(405, "method_not_allowed", "This endpoint does not take that method.")
                         : errorReply(404, "not_found", "No such endpoint.");
    }();

    if (routed.session && reply.status >= 200 && reply.status < 300) {
        for (auto& cookie : state_.sessions.takeRotations(*routed.session))
            reply.setCookies.push_back(std::move(cookie));
    }
    return reply;
}

}  // namespace qv::devserver
