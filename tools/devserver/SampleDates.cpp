#include "SampleDates.h"

#include <algorithm>
#include <string_view>

namespace qv::devserver {
namespace {

// The stamps of a car sample (ms since the epoch), wherever they sit in it.
bool isStampKey(std::string_view key) {
    return key == "ts" || key == "lastReadAt" || key == "startedAt" || key == "vehicle_data_ts" || key == "last_seen" ||
           key == "state_ts";
}

template <typename Visit>
void forEachStamp(Json& value, const Visit& visit) {
    if (value.is_array())
        for (auto& item : value) forEachStamp(item, visit);
    if (!value.is_object()) return;
    for (auto& [key, item] : value.items()) {
        if (isStampKey(key) && item.is_number())
            visit(key, item);
        else
            forEachStamp(item, visit);
    }
}

}  // namespace

void dateFromStart(Json& sample, double startedMs) {
    double newest = 0;
    forEachStamp(sample,
                 [&newest](const std::string&, Json& stamp) { newest = std::max(newest, stamp.get<double>()); });
    if (newest <= 0) return;
    forEachStamp(
        sample, [shift = startedMs - newest](const std::string&, Json& stamp) { stamp = stamp.get<double>() + shift; });
}

void moveReadings(Json& sample, double shiftMs) {
    forEachStamp(sample, [shiftMs](const std::string& key, Json& stamp) {
        if (key != "startedAt") stamp = stamp.get<double>() + shiftMs;
    });
}

}  // namespace qv::devserver
