#include "app/services/AutomationsService.h"

#include "app/services/FieldDataService.h"
#include "core/cache/ResponseCache.h"
#include "core/model/Automation.h"
#include "core/model/Command.h"
#include "core/model/FieldHistory.h"
#include "core/model/Geocode.h"
#include "core/net/API.h"
#include "core/net/AutomationsCalls.h"
#include "core/net/PlaceCalls.h"

namespace qv::app {

// A failed load leaves what was shown; the cache logs it. The caller learns
// of it only when nothing at all could be delivered.
void AutomationsService::loadAutomations(const std::string& vin, bool force,
                                         const std::function<void(const AutomationsAnswer&)>& deliver) {
    bool delivered = false;
    std::exception_ptr failure;
    ResponseCache::load<AutomationsAnswer>(
        "automations|" + vin, kAutomationsMaxAgeSeconds, force,
        [&] {
            try {
                return fetchAutomations(API::main(), vin);
            } catch (...) {
                failure = std::current_exception();
                throw;
            }
        },
        [&](const AutomationsAnswer& answer) {
            delivered = true;
            deliver(answer);
        });
    if (failure && !delivered) std::rethrow_exception(failure);
}

void AutomationsService::loadFieldCatalog(const std::string& vin, bool force,
                                          const std::function<void(const FieldsCatalog&)>& deliver) {
    // The data and graphs pages' catalogue, under the same cache key.
    const CachedLoad outcome = FieldDataService::loadCatalog(vin, force, deliver);
    // Nothing to offer at all: the editor says so.
    if (outcome.error && !outcome.delivered) std::rethrow_exception(outcome.error);
}

void AutomationsService::save(const Automation& automation, const Automation::Object& otherKeys) {
    saveAutomation(API::main(), automation, otherKeys);
}
void AutomationsService::run(std::int64_t id) { runAutomation(API::main(), id); }
void AutomationsService::remove(std::int64_t id) { deleteAutomation(API::main(), id); }

void AutomationsService::savePlace(const PlaceSave& place) {
    qv::savePlace(API::main(), place.id, place.name, place.lat, place.lon, place.radius, place.address);
}

void AutomationsService::removePlace(std::int64_t id) { deletePlace(API::main(), id); }

std::vector<GeocodeResult> AutomationsService::geocode(const std::string& query) {
    return qv::geocode(API::main(), query);
}

std::map<std::string, std::vector<std::string>> AutomationsService::commandArgs(
    const std::vector<CommandSpec>& commands) {
    std::map<std::string, std::vector<std::string>> args;
    for (const auto& command : commands) args[command.name] = command.args.value_or(std::vector<std::string>{});
    return args;
}

}  // namespace qv::app
