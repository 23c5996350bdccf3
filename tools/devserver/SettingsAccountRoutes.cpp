#include "SettingsAccountRoutes.h"

#include <algorithm>

#include "TeslaRoutes.h"

namespace qv::devserver {
namespace {

constexpr std::size_t kShortestPassword = 8;

// Asks the maker again for the cars' fleet status: the car named by "vin",
// or without one every car of the set-up state, has its virtual key looked at
// again (the Tesla book pairs it unless a test said not).
Reply refreshExtras(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    const bool listed = body && (*body)["kinds"].is_array() &&
                        std::all_of((*body)["kinds"].begin(), (*body)["kinds"].end(),
                                    [](const Json& kind) { return kind.is_string(); });
    if (!listed) return invalidRequest("Send the kinds to refresh as a list.");
    const auto& kinds = (*body)["kinds"];
    if (std::find(kinds.begin(), kinds.end(), Json("fleet_status")) == kinds.end())
        return jsonReply(200, Json{{"ok", true}});
    if (const auto vin = body->find("vin"); vin != body->end() && vin->is_string())
        takeKeyRefresh(state, vin->get<std::string>());
    else
        takeKeyRefreshOfEveryCar(state);
    return jsonReply(200, Json{{"ok", true}});
}

constexpr Route kRoutes[] = {
    {"POST", "/api/app/extras/refresh", refreshExtras},
};

// Characters as UTF-8 counts them: every byte that does not continue one.
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace

std::span<const Route> settingsAccountRoutes() { return kRoutes; }

std::optional<Reply> takeOwnPassword(ServerState& state, const RouteRequest& request, Json& patch) {
    const auto found = patch.find("password");
    if (found == patch.end()) return std::nullopt;
    if (!found->is_string() || characterCount(found->get<std::string>()) < kShortestPassword)
        return invalidRequest("A password needs at least 8 characters.");
    if (!request.member || !state.accounts.setPassword(request.member->id, found->get<std::string>()))
        return jsonReply(401, Json{{"error", "unauthorized"}});
    patch.erase(found);
    return std::nullopt;
}

}  // namespace qv::devserver
