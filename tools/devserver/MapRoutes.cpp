// The period route map's endpoint: the recorded routes of a car's drives in
// a period, a page of routes at a time, each a winding track of its drive.

#include "MapRoutes.h"

#include <algorithm>

#include "Clock.h"
#include "DriveLog.h"
#include "RouteTracks.h"
#include "SampleDrive.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

constexpr std::size_t kRoutesPerPage = 25;
constexpr int kRouteStep = 3;  // every third second: about a thousand positions for a twenty-minute drive
const char* const kMetrics[] = {"wh", "speed", "power", "soc", "outside", "pack"};

Reply periodRoutes(ServerState& state, const RouteRequest& request) {
    const auto from = wholeParam(request, "from");
    const auto to = wholeParam(request, "to");
    const auto offset = wholeParam(request, "offset");
    if (!from || !to || !offset || *offset < 0)
        return errorReply(400, "invalid_request", "Send from, to and offset as whole numbers.");
    const auto vin = param(request, "vin");
    if (!vin || !isValidVin(*vin)) return errorReply(404, "unknown_vehicle", "No car with this VIN on this account.");
    const std::string metric = param(request, "metric").value_or("wh");
    if (std::find(std::begin(kMetrics), std::end(kMetrics), metric) == std::end(kMetrics))
        return errorReply(400, "invalid_request", "Unknown metric.");

    const auto drives = listedDrives(state, vin, double(*from), double(*to), nowMs());
    const auto first = std::size_t(*offset);
    Json routes = Json::array();
    for (std::size_t i = first; i < drives.size() && i < first + kRoutesPerPage; ++i)
        routes.push_back(routeRecord(drives[i], kRouteStep, metric));
    Json answer{{"routes", std::move(routes)}};
    if (first + kRoutesPerPage < drives.size()) answer["nextOffset"] = first + kRoutesPerPage;
    return jsonReply(200, answer);
}

const Route kMapRoutes[] = {
    {"GET", "/api/app/drives/routes", periodRoutes},
};

}  // namespace

std::span<const Route> mapRoutes() { return kMapRoutes; }

}  // namespace qv::devserver
