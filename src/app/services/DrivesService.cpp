#include "app/services/DrivesService.h"

#include <iterator>

#include "app/model/DriveTexts.h"
#include "core/cache/ResponseCache.h"
#include "core/model/Drive.h"
#include "core/model/DriveDetail.h"
#include "core/net/API.h"
#include "core/net/HistoryCalls.h"
#include "core/net/TripCalls.h"
#include "core/task/Cancellation.h"

namespace qv::app {

DrivesLoad DrivesService::load(const std::string& cacheKey, const std::optional<std::string>& vin, double fromMs,
                               double toMs, bool force, const std::function<void(const std::vector<Drive>&)>& deliver) {
    DrivesLoad result;
    std::size_t partShown = 0;  // drives shown before the whole list
    const auto fetchShowingParts = [&] {
        std::vector<Drive> all;
        fetchDrivePages(API::main(), vin, fromMs, toMs, [&](std::vector<Drive> page) {
            all.insert(all.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
            if (result.gotValue || all.size() < 2 * partShown || all.empty()) return;
            partShown = all.size();
            deliver(all);
        });
        return all;
    };
    try {
        ResponseCache::load<std::vector<Drive>>(cacheKey, kMaxAgeSeconds, force, fetchShowingParts,
                                                [&](const std::vector<Drive>& drives) {
                                                    result.gotValue = true;
                                                    deliver(drives);
                                                });
    } catch (const Cancelled&) {
        result.cancelled = true;
    } catch (...) {
        // A failure with nothing to show is the page's "Could not load" state.
    }
    result.partial = !result.gotValue && partShown > 0;
    return result;
}

void DrivesService::merge(const std::vector<std::int64_t>& ids, const std::string& name) {
    mergeDrives(API::main(), ids, trimmedTripName(name));
}

std::string DrivesService::rename(std::int64_t firstLegId, const std::string& name) {
    return renameTrip(API::main(), firstLegId, trimmedTripName(name)).name.value_or("");
}

void DrivesService::split(std::int64_t firstLegId) { splitTrip(API::main(), firstLegId); }

DriveDetail DrivesService::detail(std::int64_t id) { return fetchDrive(API::main(), id, true); }

}  // namespace qv::app
