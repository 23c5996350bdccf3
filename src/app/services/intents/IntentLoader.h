#pragma once
// The status answers' loader and the command runner's two steps. Blocking:
// run on a worker (the command line's main thread, or a task).

#include <map>
#include <optional>
#include <string>

#include "app/services/intents/IntentCar.h"
#include "app/services/intents/IntentTypes.h"
#include "core/model/Lenient.h"

namespace qv::app::intents {

// The car of a status answer: the summary from the server first, the car it
// names, then its last reading together with (`withPlace`) the saved places
// and its drives of the last seven days; the cached reading when the server
// gave none. A failed child request only leaves its part empty.
IntentCar loadIntentCar(const std::optional<CarEntity>& car, bool withPlace);

// The car a command goes to, once the rules allow it: the cached summary
// when it lists the car, the refusals in order (demo, view-only, no Tesla
// account, no command scope), then the reading (`freshReading`: from the
// server, else the caches).
IntentCar prepareIntentCommand(const std::optional<CarEntity>& car, bool freshReading);

// Sends the command through the commands' own client; on success stamps the
// car's widget refresh time and asks the widgets to reload, and says whether
// the car already had that state. Every failure is an `IntentError`:
// `failurePrefix` + ": " + what went wrong, unless it is a sign-in, demo or
// time-out sentence of its own.
bool sendIntentCommand(const IntentCar& car, const std::string& command,
                       const std::map<std::string, JSONValue>& parameters, const std::string& failurePrefix);

// Marks the car's widget as refreshed now and asks the widgets to reload.
void stampWidgets(const std::string& vin);

}  // namespace qv::app::intents
