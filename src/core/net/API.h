#pragma once
// The server client: builds every request (address, common headers, session
// cookies, JSON body), sends it, refuses answers that belong to an older
// session, reads the answer into a record or turns it into `APIError`, and
// takes rotated session cookies into the Store. Nothing here retries and
// nothing here writes a log line.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/http/HttpTransport.h"
#include "core/json/Json.h"
#include "core/model/Envelope.h"
#include "core/model/Record.h"
#include "core/model/RecordDeclarations.h"
#include "core/model/User.h"
#include "core/net/ApiAnswers.h"
#include "core/url/Url.h"

namespace qv {

namespace detail {
template <class T>
constexpr bool hasOkField() {
    if constexpr (Record<T>)
        return applyFields(T::fields, [](const auto&... f) { return ((f.key == "ok") || ...); });
    else
        return false;
}
}  // namespace detail

// Answers that carry nothing to read: an empty 2xx body (as some servers send
// for "204 No Content") reads as the empty object instead of failing. A record
// opts in with `static constexpr bool emptyBodyMeansSuccess = true;`. A record
// with an "ok" never does: a body that says nothing has not confirmed, and a
// refused or cut-off command must not read as sent.
template <class T>
inline constexpr bool kEmptyBodyMeansSuccess = requires {
    requires T::emptyBodyMeansSuccess;
}
&&!::qv::detail::hasOkField<T>();
template <>
inline constexpr bool kEmptyBodyMeansSuccess<EmptyObject> = true;

// The answer of sign-in and sign-up.
struct SignInAnswer {
    std::optional<bool> ok;
    std::optional<User> user;

    bool operator==(const SignInAnswer&) const = default;
    static constexpr std::string_view recordName = "SignInAnswer";
    static constexpr auto fields = FieldTable{
        field("ok", &SignInAnswer::ok),
        field("user", &SignInAnswer::user),
    };
};
QV_EXTERN_RECORD_CODEC(SignInAnswer)

class API {
public:
    explicit API(SessionConfig session = SessionConfig::main()) : session_(std::move(session)) {}
    static API main() { return API(SessionConfig::main()); }
    // For callers that would rather give up than wait.
    static API quick() { return API(SessionConfig::quick()); }
    const SessionConfig& session() const { return session_; }

    // ---- building ------------------------------------------------------

    // `path` is server-relative ("/api/auth", "/api/app/events?limit=25"); the
    // caller has encoded whatever data it put in. Throws `APIError`
    // notConfigured without a usable server address, `APIError` (status 0)
    // for a path with an empty segment, and the JSON writer's error for a
    // body it cannot write.
    static HttpRequest makeRequest(std::string_view path, std::string_view method,
                                   const std::optional<Json>& body = std::nullopt);
    template <class Body>
    requires(!std::is_same_v<std::decay_t<Body>, std::nullopt_t> &&
             !std::is_same_v<std::decay_t<Body>, std::optional<Json>> &&
             !std::is_same_v<std::decay_t<Body>, Json>) static HttpRequest
        makeRequest(std::string_view path, std::string_view method, const Body& body) {
        return makeRequest(path, method, std::optional<Json>(toJson(body)));
    }

    // The headers every request carries, for callers that build their own.
    static void applyCommonHeaders(HttpRequest& request);

    // ---- sending -------------------------------------------------------

    // Sends a request made by `makeRequest` and reads the 2xx answer as T.
    // `onSuccess` runs before the return, only while the session that asked
    // is still the signed-in one. Throws `Cancelled` (the answer belongs to
    // another session, or the task was cancelled), `TransportError`,
    // `DecodeError` (a 2xx body that does not read as T) or `APIError`.
    template <class T>
    T send(const HttpRequest& request, const std::function<void(const T&)>& onSuccess = {}) const {
        const Answer answer = exchange(request);
        T value = readAnswer<T>(answer.response.body);
        captureCookies(answer.response, answer.requestSession);
        if (onSuccess && sessionUnchanged(answer.snapshot)) onSuccess(value);
        return value;
    }

    // POSTs a JSON body to a server path and reads the answer as R. Nothing
    // beyond `makeRequest` and `send`: no hook, no cache, no retry.
    template <class R, class Body>
    R postReturning(std::string_view path, const Body& body) const {
        return send<R>(makeRequest(path, "POST", body));
    }

    // For actions whose answer only confirms: a 2xx answer that says
    // {"ok": false} is a refusal, thrown as `APIError` with the server's text
    // ("The server refused this request." without one), never a success.
    static const OkResponse& requireConfirmed(const OkResponse& answer);
    template <class Body>
    OkResponse postAction(std::string_view path, const Body& body) const {
        OkResponse answer = postReturning<OkResponse>(path, body);
        requireConfirmed(answer);
        return answer;
    }

    // Takes "ts_session" and "ts_back" from an answer into the Store.
    // `expectedSession`: the session cookie the request carried.
    static void captureCookies(const HttpResponse& response, const std::optional<std::string>& expectedSession);

    // The text of a server error body; absent without an `error` code.
    static std::optional<std::string> errorMessage(const std::optional<OkResponse>& body);

    // The session cookie a request carries in its "Cookie" header.
    static std::optional<std::string> requestSessionCookie(const HttpRequest& request);

    // Scheme, host and port of an address; the address itself when it has no host.
    static Url serverOrigin(const Url& url);

    // POSTs and reads R, and throws the answer's "ok": false as a refusal.
    template <class R, class Body>
    R postConfirmed(std::string_view path, const Body& body) const {
        auto answer = postReturning<WithEnvelope<R>>(path, body);
        requireConfirmed(answer.envelope);
        return std::move(answer.value);
    }
    // Sends a request whose answer only confirms; "ok": false is a refusal.
    void sendConfirmed(const HttpRequest& request) const { requireConfirmed(send<OkResponse>(request)); }

    // Sends a request whose answer is not a record (a picture's bytes) with
    // the guards and cookies of `send`; a body over `maxBodyBytes` fails in
    // transfer. Returns any 2xx answer as it came.
    HttpResponse sendForBytes(const HttpRequest& request, std::size_t maxBodyBytes) const;

    // The session an answer must still belong to: its generation and the
    // server in force when the request left.
    struct Snapshot {
        std::int64_t generation = 0;
        std::optional<Url> server;
    };
    static Snapshot takeSnapshot();
    // Whether the session of `snapshot` is still the signed-in one: an answer
    // that outlived it is kept by no one.
    static bool sessionUnchanged(const Snapshot& snapshot);

private:
    struct Answer {
        HttpResponse response;
        Snapshot snapshot;
        std::optional<std::string> requestSession;
    };

    // Guards, transfer and status mapping: returns only for a 2xx answer that
    // still belongs to the session that asked; throws everything else.
    Answer exchange(const HttpRequest& request) const;
    static bool isBlank(std::string_view body);

    template <class T>
    static T readAnswer(const std::string& body) {
        if (isBlank(body)) {
            if constexpr (kEmptyBodyMeansSuccess<T>) return fromJson<T>(Json::object());
            throw DecodeError("the answer is empty");
        }
        return decode<T>(body);
    }

    SessionConfig session_;
};

}  // namespace qv
