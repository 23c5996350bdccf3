// GET /api/app/car-image/<vin>?size=N answers the sample car's picture,
// "car-image-<vin>.png" of the data folder, whatever the size (a real server
// renders each size; the client scales what it gets). POST
// /api/app/command/<vin>/navigation_request takes {"value": place}.

#include "ShellRoutes.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "Routes.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

constexpr std::int64_t kLargestSize = 4096;
constexpr std::size_t kLongestPlace = 8000;

std::optional<std::string> readFile(const ServerState& state, const std::string& file) {
    std::ifstream in(state.dataDir() / file, std::ios::binary);
    std::ostringstream bytes;
    if (!(in && bytes << in.rdbuf())) return std::nullopt;
    return bytes.str();
}

// The VIN of the route when it is one of the account's cars.
std::optional<std::string> knownVin(const ServerState& state, const RouteRequest& request) {
    const auto found = request.params.find("vin");
    if (found == request.params.end() || !isValidVin(found->second)) return std::nullopt;
    const auto summary = readFile(state, "summary.json");
    if (!summary) return std::nullopt;
    try {
        const Json parsed = parseJson(*summary);
        for (const auto& car : parsed.value("vehicles", Json::array()))
            if (car.value("vin", "") == found->second) return found->second;
    } catch (const DecodeError&) {
    }
    return std::nullopt;
}

Reply carImage(ServerState& state, const RouteRequest& request) {
    const auto vin = knownVin(state, request);
    if (!vin) return unknownCar();
    const std::string sizeText = request.http.has_param("size") ? request.http.get_param_value("size") : "";
    std::int64_t size = 0;
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > kLargestSize)
        return errorReply(400, "invalid_request", "size is a whole number of pixels from 1 to 4096.");
    auto picture = readFile(state, "car-image-" + *vin + ".png");
    if (!picture) return errorReply(404, "no_image", "This car has no picture.");
    Reply reply;
    reply.body = std::move(*picture);
    reply.contentType = "image/png";
    return reply;
}

Reply navigationRequest(ServerState& state, const RouteRequest& request) {
    if (!knownVin(state, request)) return unknownCar();
    const auto body = request.jsonBody();
    const Json value = body ? body->value("value", Json()) : Json();
    // The place in UTF-8 may take up to four bytes per UTF-16 unit the client counts.
    if (!value.is_string() || value.get<std::string>().empty() || value.get<std::string>().size() > 4 * kLongestPlace)
        return errorReply(400, "invalid_request", "Send the place as a non-empty text in \"value\".");
    return jsonReply(200, Json{{"ok", true}});
}

constexpr Route kShellRoutes[] = {
    {"GET", "/api/app/car-image/:vin", carImage},
    {"POST", "/api/app/command/:vin/navigation_request", navigationRequest},
};

}  // namespace

std::span<const Route> shellRoutes() { return kShellRoutes; }

}  // namespace qv::devserver
