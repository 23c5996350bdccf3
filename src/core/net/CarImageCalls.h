#pragma once
// The server-rendered picture of a car.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

class API;

// GET "/api/app/car-image/<vin>?size=<size>" with "&b=<stamp>" when the
// build stamp is not empty: the picture's bytes exactly as sent. Only a
// 200 answer counts (a 204 or 206 is `APIError` too); a larger body than
// `kMaxCarImageBytes` fails in transfer.
inline constexpr std::size_t kMaxCarImageBytes = std::size_t(16) << 20;
std::string fetchCarImage(const API& api, std::string_view vin, int size, std::string_view buildStamp);

}  // namespace qv
