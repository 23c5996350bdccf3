#pragma once
// Which missed alerts are still worth telling, given each car's present state
// and its later events, worded as notices: one per event for at most five of
// the last six hours, one per car for opened doors, and up to two summaries
// for the rest. Pure: the check loads the states and posts the notices.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/model/Car.h"
#include "core/model/Event.h"
#include "core/model/Latest.h"

namespace qv::app::notify {

struct CarNow {
    std::optional<std::string> name;
    std::optional<std::string> status;
    std::optional<bool> locked;
    std::optional<bool> climateOn;
    std::optional<bool> windowsOpen;
    std::optional<bool> pluggedIn;
    std::optional<bool> antiMoldRunning;
};

struct LateNotice {
    std::string title;
    std::string body;
    std::string id;
    bool operator==(const LateNotice&) const = default;
};

using CarLookup = std::function<CarNow(const std::string& vin)>;

// `now`: seconds since 1970.
std::vector<LateNotice> lateNotices(std::vector<AppEvent> events, double now, const CarLookup& lookup);

CarNow carNow(const Vehicle* vehicle, const std::map<std::string, FieldEntry>* readings);
std::set<std::string> carsNeedingState(const std::vector<AppEvent>& events);
std::optional<bool> signalBool(const std::optional<JSONValue>& value);
std::string noticeBody(const std::optional<std::string>& detail, std::optional<double> ts, double now);
int doorCount(const std::vector<AppEvent>& events);

}  // namespace qv::app::notify
