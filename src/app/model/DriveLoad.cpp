#include "app/model/DriveLoad.h"

#include <cmath>

#include "app/kit/PeriodRange.h"

namespace qv::app {

namespace {
std::string wholeSeconds(double seconds) { return std::to_string(static_cast<long long>(std::trunc(seconds))); }
}  // namespace

std::string DriveRange::rangeKey() const {
    std::string token = preset.toStdString();
    if (preset == design::kCustomRange) token = wholeSeconds(customFromSeconds) + "-" + wholeSeconds(customToSeconds);
    return vin + "|" + token;
}

std::string DriveRange::cacheKey() const { return "drives|" + (vin.empty() ? "all" : vin) + "|" + rangeKey(); }

DriveRange::Window DriveRange::window(std::optional<double> nowMs) const {
    if (preset == design::kCustomRange && customToSeconds > customFromSeconds)
        return {customFromSeconds * 1000, customToSeconds * 1000};
    const auto window = design::rangePresetWindow(preset, nowMs);
    return {window.from, window.to};
}

bool DriveLoadState::begin(const std::string& rangeKey) {
    const bool fresh = dataKey != rangeKey;
    if (fresh) {
        list = {};
        ++generation;
        dataKey = rangeKey;
    }
    loadFailed = false;
    loading = list.drives.empty();
    return fresh;
}

void DriveLoadState::deliver(const std::string& startedKey, const std::string& currentKey, std::vector<Drive> fetched,
                             double windowEndMs) {
    if (startedKey != currentKey) return;
    deliver(startedKey, currentKey, buildDriveList(std::move(fetched), windowEndMs));
}

void DriveLoadState::deliver(const std::string& startedKey, const std::string& currentKey, DriveList built) {
    if (startedKey != currentKey) return;
    list = std::move(built);
    ++generation;
}

void DriveLoadState::finish(const std::string& startedKey, const std::string& currentKey, bool cancelled, bool gotValue,
                            bool partial) {
    if (cancelled || startedKey != currentKey) return;
    loadFailed = !gotValue && (list.drives.empty() || partial);
    loading = false;
}

const std::vector<DriveItem>& DriveLoadState::itemsFor(const std::string& currentKey) const {
    static const std::vector<DriveItem> none;
    return dataKey == currentKey ? list.items : none;
}

}  // namespace qv::app
