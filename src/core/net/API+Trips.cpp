// A drive's full record, and trips made by merging drives.

#include "core/model/Drive.h"
#include "core/model/DriveDetail.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

DriveDetail API::fetchDrive(std::int64_t id, bool route) const {
    ApiPath path("/api/app/drive");
    path.segment(id);
    if (route) path.query("route", 1);
    return send<DriveDetail>(makeRequest(path, "GET"));
}

TripChange API::mergeDrives(const std::vector<std::int64_t>& ids, const std::optional<std::string>& name) const {
    Json body{{"ids", ids}};
    if (name) body["name"] = *name;
    return postConfirmed<TripChange>("/api/app/drives/merge", body);
}

TripChange API::renameTrip(std::int64_t id, const std::string& name) const {
    return postConfirmed<TripChange>("/api/app/drives/trip-name", Json{{"id", id}, {"name", name}});
}

TripChange API::splitTrip(std::int64_t id) const {
    return postConfirmed<TripChange>("/api/app/drives/split", Json{{"id", id}});
}

}  // namespace qv
