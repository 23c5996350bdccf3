#pragma once
// What a route hands back: status, body and the cookies to set.

#include <httplib.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"

namespace qv::devserver {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::string> setCookies;  // whole Set-Cookie values
    // Set: the body is sent in chunks as this produces them, instead of `body`
    // (the event stream); `releaseChunks` runs when the answer is done with.
    httplib::ContentProviderWithoutLength chunks;
    httplib::ContentProviderResourceReleaser releaseChunks;
    std::vector<std::pair<std::string, std::string>> headers;  // further fields, in order
};

Reply jsonReply(int status, const Json& body);

// The server's error envelope: {"ok":false,"error":code,"message":message}.
Reply errorReply(int status, std::string_view code, std::string_view message);

// {"ok":true}, the answer of a change that worked.
Reply okReply();

// A body the endpoint cannot use (400 "invalid_request").
Reply invalidRequest(std::string_view message);

// A VIN that names no car of the account (404 "unknown_vehicle").
Reply unknownCar();

}  // namespace qv::devserver
