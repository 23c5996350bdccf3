#include "app/model/ServerCalls.h"

#include <algorithm>

#include "app/model/CarCopies.h"
#include "core/model/Battery.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/CarCalls.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app::server {

namespace {

template <class T>
T get(const std::string& path, const std::function<void(const T&)>& onSuccess = {}) {
    return API::main().send<T>(API::makeRequest(path, "GET"), onSuccess);
}

}  // namespace

// The client's own operations keep their caches (widget reading, battery).
Latest fetchLatest(const std::string& vin) { return fetchAndKeepLatest(API::main(), vin); }
BatteryHealth fetchBattery(const std::string& vin) { return fetchAndKeepBattery(API::main(), vin); }
DrivingInfo fetchDriving(const std::string& vin) { return qv::fetchDriving(API::main(), vin); }
Extras fetchExtras(const std::string& vin) { return qv::fetchExtras(API::main(), vin); }

EventsResponse fetchEvents(int limit) {
    return get<EventsResponse>(ApiPath("/api/app/events").query("limit", limit).text());
}

}  // namespace qv::app::server
