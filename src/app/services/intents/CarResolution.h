#pragma once
// How an intent finds its car: the account's summary (from the server or the
// cache), the one car the request means, its last reading from the caches,
// the name of the place where it stands, and the car list a caller offers.
// Blocking: run on a worker. Every failure is an `IntentError` whose text is
// the sentence to say, except the question which car is meant (`WhichCar`).

#include <optional>
#include <string>
#include <vector>

#include "app/services/intents/IntentCar.h"
#include "app/services/intents/IntentTypes.h"
#include "core/model/Account.h"
#include "core/model/Automation.h"
#include "core/model/Drive.h"
#include "core/net/API.h"

namespace qv::app::intents {

inline constexpr const char* kSignInFirst = "Open Quorvel and sign in first.";

// The clients of the intents: reads on the quick session; commands and the
// wake request on one of their own (50 s without data, 60 s in all).
const API& intentReadAPI();
const API& intentCommandAPI();

struct LoadedSummary {
    Summary summary;
    bool reachedServer = false;
};
// With `preferCached`, a cached summary that lists cars answers without a
// request. A summary fetched from the server is cached for the next run.
LoadedSummary loadIntentSummary(bool preferCached, const API& api = intentReadAPI());

// The car `car` names (by VIN, else by name in any case), else the selected
// car, else the only one; else `WhichCar` with the cars to choose from.
Vehicle resolveIntentVehicle(const std::optional<CarEntity>& car, const std::vector<Vehicle>& vehicles);

// The widgets' stored reading of the car, else its cached reading.
std::optional<Latest> cachedIntentLatest(const std::string& vin);

// Where the parked car stands: the nearest saved place that catches it, else
// where its last drive ended when that is under 300 m away.
std::optional<std::string> intentPlaceName(const IntentCar& car, const std::vector<Place>& places,
                                           const std::vector<Drive>& drives);

// Great-circle metres between two points given in degrees.
double distanceMetres(double lat1, double lon1, double lat2, double lon2);

// A car as the callers list it: id its VIN, name its display name.
CarEntity carEntity(const Vehicle& vehicle);
std::string displayName(const Vehicle& vehicle);

// The cars a caller may name: the cached list, else the server's when
// signed in, else the signed-out placeholder alone. Never fails.
std::vector<CarEntity> loadIntentCars();
// The selected car, else the only one; none while signed out.
std::optional<CarEntity> defaultIntentCar();

// "vin=name|vin=name": changes whenever a car comes, goes, is renamed or
// moves in the list.
std::string carSignature(const std::vector<Vehicle>& vehicles);

}  // namespace qv::app::intents
