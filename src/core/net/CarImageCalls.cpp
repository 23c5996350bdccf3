// The server-rendered picture of a car. The answer is image bytes, not JSON,
// so it skips the record reading but keeps the session guards of every call.

#include "core/net/CarImageCalls.h"

#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"

namespace qv {
namespace {

// Everything but ASCII letters and digits is escaped: the stamp is only a
// cache breaker, and this form survives every proxy unchanged.
std::string encodeAlphanumericsOnly(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

std::string fetchCarImage(const API& api, std::string_view vin, int size, std::string_view buildStamp) {
    if (size <= 0) throw APIError::http(0, "Not a valid picture size.");
    ApiPath path("/api/app/car-image");
    path.vin(vin).query("size", std::int64_t(size));
    std::string target = path.text();
    if (!buildStamp.empty()) target += "&b=" + encodeAlphanumericsOnly(buildStamp);

    HttpResponse response = api.sendForBytes(API::makeRequest(target, "GET"), kMaxCarImageBytes);
    // A partial or empty answer must never overwrite a good cached picture.
    if (response.status != 200) throw APIError::http(response.status);
    return std::move(response.body);
}

}  // namespace qv
