#pragma once
// The automations page's server work, for workers of the task utility: the
// car's automations and field catalogue through the response cache, and the
// changes (save, run, delete, places, address search). Each call blocks and
// throws the client's error.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Automation.h"
#include "core/model/AutomationsAnswer.h"
#include "core/model/FieldHistory.h"
#include "core/model/Geocode.h"

namespace qv::app {

// A place as the place editor sends it; no id saves a new one.
struct PlaceSave {
    std::optional<std::int64_t> id;
    std::string name;
    double lat = 0;
    double lon = 0;
    double radius = 150;
    std::optional<std::string> address;
};

struct AutomationsService {
    static constexpr double kAutomationsMaxAgeSeconds = 60;
    static constexpr double kFieldsMaxAgeSeconds = 600;

    // Cache-first under "automations|<vin>" (an empty VIN: no car); `deliver`
    // runs on the worker for a cached and for a fresh answer.
    static void loadAutomations(const std::string& vin, bool force,
                                const std::function<void(const AutomationsAnswer&)>& deliver);
    // Cache-first under "fields|<vin>"; throws only when nothing could be delivered.
    static void loadFieldCatalog(const std::string& vin, bool force,
                                 const std::function<void(const FieldsCatalog&)>& deliver);

    // `otherKeys`: what the automation came with beyond its record, sent back as it came.
    static void save(const Automation& automation, const Automation::Object& otherKeys = {});
    static void run(std::int64_t id);
    static void remove(std::int64_t id);
    static void savePlace(const PlaceSave& place);
    static void removePlace(std::int64_t id);
    static std::vector<GeocodeResult> geocode(const std::string& query);

    // Each command's argument names by command name; a later entry of a name
    // replaces an earlier one, a command without a list has none.
    static std::map<std::string, std::vector<std::string>> commandArgs(const std::vector<CommandSpec>& commands);
};

}  // namespace qv::app
