// A drive's full record, and trips made by merging drives.

#include "core/net/TripCalls.h"

#include "core/model/Drive.h"
#include "core/model/DriveDetail.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

DriveDetail fetchDrive(const API& api, std::int64_t id, bool route) {
    ApiPath path("/api/app/drive");
    path.segment(id);
    if (route) path.query("route", 1);
    return api.send<DriveDetail>(API::makeRequest(path, "GET"));
}

TripChange mergeDrives(const API& api, const std::vector<std::int64_t>& ids, const std::optional<std::string>& name) {
    Json body{{"ids", ids}};
    if (name) body["name"] = *name;
    return api.postConfirmed<TripChange>("/api/app/drives/merge", body);
}

TripChange renameTrip(const API& api, std::int64_t id, const std::string& name) {
    return api.postConfirmed<TripChange>("/api/app/drives/trip-name", Json{{"id", id}, {"name", name}});
}

TripChange splitTrip(const API& api, std::int64_t id) {
    return api.postConfirmed<TripChange>("/api/app/drives/split", Json{{"id", id}});
}

}  // namespace qv
