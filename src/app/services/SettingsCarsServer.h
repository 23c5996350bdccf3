#pragma once
// What the settings' car cards write on the server, forwarded to the
// client's calls: one car's Anti Mold choices and the re-pricing of past
// charges. Blocking: workers only; each throws on failure. Anti Mold runs
// and the list itself go through the command runner and `SettingsServer`.

#include <cstdint>
#include <map>
#include <string>

#include "core/model/Car.h"
#include "core/model/Lenient.h"

namespace qv::app::settingsserver {

// POST "/api/app/antimold/<vin>" with one car's change: the car's state as
// the server holds it now.
AntiMoldStatus updateAntiMold(const std::string& vin, const std::map<std::string, JSONValue>& patch);

struct RepriceCounts {
    std::int64_t updated = 0;  // charges priced
    std::int64_t cleared = 0;  // charges left without a matching rate
};
// POST "/api/app/rates/apply" {}. An answer with "ok" false is a failure of
// the server ("Could not update rates").
RepriceCounts applyRates();

}  // namespace qv::app::settingsserver
