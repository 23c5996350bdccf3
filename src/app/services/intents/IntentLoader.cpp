#include "app/services/intents/IntentLoader.h"

#include "app/model/Tasks.h"
#include "app/services/commands/CommandRules.h"
#include "app/services/commands/CommandRunner.h"
#include "app/services/commands/CommandTexts.h"
#include "app/services/intents/CarResolution.h"
#include "app/services/intents/SpokenUnits.h"
#include "app/services/notify/WidgetReload.h"
#include "core/http/TransportError.h"
#include "core/net/APIError.h"
#include "core/net/CarCalls.h"
#include "core/net/HistoryCalls.h"
#include "core/net/PlaceCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/task/Cancellation.h"

namespace qv::app::intents {
namespace {

constexpr double kRecentDrivesMs = 7 * 24 * 3600 * 1000.0;

// The server's reading of the car, kept for the widgets; absent on failure.
std::optional<Latest> fetchReading(const std::string& vin) {
    try {
        Latest latest = fetchLatest(intentReadAPI(), vin);
        store::saveWidgetReading(latest, vin, nowSince1970());
        return latest;
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class Work>
auto orEmpty(Work work) -> decltype(work()) {
    try {
        return work();
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        return {};
    }
}

bool listsVin(const Summary& summary, const std::string& vin) {
    if (!summary.vehicles) return false;
    for (const auto& vehicle : *summary.vehicles)
        if (vehicle.vin == vin) return true;
    return false;
}

}  // namespace

IntentCar loadIntentCar(const std::optional<CarEntity>& car, bool withPlace) {
    const LoadedSummary loaded = loadIntentSummary(false);
    IntentCar out;
    out.summary = loaded.summary;
    out.vehicle = resolveIntentVehicle(car, loaded.summary.vehicles.value_or(std::vector<Vehicle>{}));
    const std::string vin = out.vehicle.vin;

    std::optional<Latest> reading;
    std::vector<Place> places;
    std::vector<Drive> drives;
    std::vector<std::function<void()>> children = {[&] { reading = fetchReading(vin); }};
    if (withPlace) {
        children.emplace_back([&] { places = orEmpty([] { return fetchPlaces(intentReadAPI()); }); });
        children.emplace_back([&] {
            const double now = nowSince1970() * 1000;
            drives = orEmpty([&] { return fetchDrives(intentReadAPI(), vin, now - kRecentDrivesMs, now); });
        });
    }
    runParallel(children);

    out.reachedServer = loaded.reachedServer && reading.has_value();
    out.latest = reading ? reading : cachedIntentLatest(vin);
    if (withPlace) out.place = intentPlaceName(out, places, drives);
    return out;
}

IntentCar prepareIntentCommand(const std::optional<CarEntity>& car, bool freshReading) {
    LoadedSummary loaded = loadIntentSummary(true);
    if (!loaded.reachedServer && car && car->id != kSignedOutId && !listsVin(loaded.summary, car->id))
        loaded = loadIntentSummary(false);

    IntentCar out;
    out.summary = loaded.summary;
    out.vehicle = resolveIntentVehicle(car, loaded.summary.vehicles.value_or(std::vector<Vehicle>{}));

    const Summary& summary = out.summary;
    const bool isAdmin = summary.settings && summary.settings->is_admin == true;
    const commands::CommandAccess access{&summary, &out.vehicle, isAdmin, prefs::get(prefs::isDemo)};
    if (const auto refusal = commands::commandRefusal(access)) throw IntentError(commands::spokenRefusal(*refusal));

    out.latest = freshReading ? fetchReading(out.vehicle.vin) : std::nullopt;
    if (!out.latest) out.latest = cachedIntentLatest(out.vehicle.vin);
    out.reachedServer = true;
    return out;
}

void stampWidgets(const std::string& vin) {
    Store::setWidgetRefreshedAt(vin, nowSince1970());
    notify::requestWidgetReload();
}

bool sendIntentCommand(const IntentCar& car, const std::string& command,
                       const std::map<std::string, JSONValue>& parameters, const std::string& failurePrefix) {
    bool already = false;
    try {
        already = commands::CommandRunner::sendBlocking(commands::carCommand(car.vehicle.vin, command, parameters),
                                                        intentCommandAPI());
    } catch (const APIError& error) {
        if (error.kind() == APIError::Kind::unauthorized) throw IntentError(kSignInFirst);
        if (error.kind() == APIError::Kind::demo) throw IntentError("The demo car can't be controlled.");
        throw IntentError(failurePrefix + ": " + spokenSentence(error.errorDescription()));
    } catch (const TransportError& error) {
        if (error.isTimeout())
            throw IntentError(car.displayName() +
                              " didn't answer in time. It may be asleep somewhere without signal \u2014 try again in a "
                              "minute.");
        throw IntentError(failurePrefix + ": " + spokenSentence(error.what()));
    } catch (const IntentError&) {
        throw;
    } catch (const std::exception& error) {
        throw IntentError(failurePrefix + ": " + spokenSentence(error.what()));
    }
    stampWidgets(car.vehicle.vin);
    return already;
}

}  // namespace qv::app::intents
