#pragma once
// The calls that start, check and shape a session: the sign-in check,
// sign-in, sign-up, the password reset, the read-only demo and the server
// settings.

#include <map>
#include <optional>
#include <string>

#include "core/json/Json.h"
#include "core/model/Lenient.h"
#include "core/model/RecordDeclarations.h"
#include "core/url/Url.h"

namespace qv {

class API;

// GET "/api/auth": whether the stored cookies still form a session.
AuthState fetchAuthState(const API& api);
// Store the address, start from a cleared session and sign in (or up);
// return the answer's "user" (absent when it has none). An answer of
// "ok": false is a refusal with the server's text.
std::optional<User> login(const API& api, const Url& server, const std::string& email, const std::string& password);
std::optional<User> signUp(const API& api, const Url& server, const std::string& email, const std::string& password,
                           const std::string& name);
// Stores the address and asks for a reset mail; any 2xx answer is success.
void requestPasswordReset(const API& api, const Url& server, const std::string& email);
// Enters the server's read-only demo: "/demo" without cookies or
// redirects, one redirect to a related host followed by hand; returns the
// "user" of the sign-in check once a new session cookie came back.
std::optional<User> startDemoSession(const API& api, const Url& server);
// GET and POST "/api/app/settings". The patch is posted as it is: what it
// means on this side (the demo's units, cached answers) is the caller's.
ServerSettings fetchSettings(const API& api);
ServerSettings saveSettings(const API& api, const std::map<std::string, JSONValue>& patch);
// The body of POST "/api/logout": {"apns_token"} when there is a token.
Json logoutBody(const std::optional<std::string>& apnsToken);
// Equal hosts, or one a subdomain of the other where the shorter one is a
// name with at least one dot (never a bare top-level name or an address):
// where the demo may hand out its session.
bool demoHostsRelated(const Url& a, const Url& b);

}  // namespace qv
