#include "app/model/CarCopies.h"

#include <string>

#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"
#include "core/net/API.h"
#include "core/net/CarCalls.h"
#include "core/store/CacheFiles.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app {
namespace {

// Runs `fetch` and hands its answer to `keep` only while the session that
// asked is still the signed-in one.
template <class Fetch, class Keep>
auto fetchKeepingFor(Fetch fetch, Keep keep) {
    const API::Snapshot asked = API::takeSnapshot();
    auto value = fetch();
    if (API::sessionUnchanged(asked)) keep(value);
    return value;
}

// A record that cannot be written (text that is not UTF-8) is skipped: the
// last good copy stays.
template <class T>
void writeCopy(const T& value, std::string_view key) {
    std::string bytes;
    try {
        bytes = encode(value);
    } catch (const std::exception&) {
        return;
    }
    cachefiles::write(key, bytes);
}

}  // namespace

Summary fetchAndKeepSummary(const API& api) {
    return fetchKeepingFor([&] { return fetchSummary(api); },
                           [](const Summary& summary) { writeCopy(summary, "summary"); });
}

Latest fetchAndKeepLatest(const API& api, std::string_view vin) {
    const std::string car(vin);
    return fetchKeepingFor([&] { return fetchLatest(api, car); },
                           [&car](const Latest& latest) { store::saveWidgetReading(latest, car, nowSince1970()); });
}

BatteryHealth fetchAndKeepBattery(const API& api, std::string_view vin) {
    const std::string car(vin);
    return fetchKeepingFor([&] { return fetchBattery(api, car); },
                           [&car](const BatteryHealth& battery) {
                               writeCopy(battery, "battery." + car);
                               // The stamp last: a reader that sees it finds the copy it dates.
                               Store::setBatteryFetchedAt(car, nowSince1970());
                           });
}

}  // namespace qv::app
