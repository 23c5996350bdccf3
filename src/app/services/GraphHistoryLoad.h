#pragma once
// One load run of the graphs page, for a worker of the task utility: the
// field catalogue (while the page has none), the car's state history, then
// each chosen field's history, one after the other in the page's order, all
// through the cache. Answers reach the deliveries as they land, so the
// charts fill in one by one.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/services/FieldDataService.h"
#include "core/fields/GraphChoices.h"
#include "core/model/Feed.h"
#include "core/model/FieldHistory.h"

namespace qv::app {

struct GraphLoadPlan {
    std::string vin;
    bool force = false;
    bool needCatalog = true;
    fields::Window window;
    std::string presetKey;
    std::int64_t resolutionMs = 0;
    std::vector<std::string> fields;
    bool needStates = true;  // false when one field's history is tried again
};

struct GraphHistoryQuery {
    std::string vin;
    std::string field;
    fields::Window window;
    std::int64_t resolutionMs = 0;
    bool operator==(const GraphHistoryQuery&) const = default;
};

// Where the loads go: the response cache and the server in the application,
// a stand-in in tests.
class GraphCacheGate {
public:
    virtual ~GraphCacheGate() = default;
    virtual CachedLoad catalog(const std::string& key, double maxAgeSeconds, bool force, const std::string& vin,
                               const std::function<void(const FieldsCatalog&)>& deliver) = 0;
    virtual CachedLoad states(const std::string& key, double maxAgeSeconds, bool force, const std::string& vin,
                              const fields::Window& window,
                              const std::function<void(const StateHistoryResponse&)>& deliver) = 0;
    virtual CachedLoad history(const std::string& key, double maxAgeSeconds, bool force, const GraphHistoryQuery& query,
                               const std::function<void(const HistoryResponse&)>& deliver) = 0;
};

// The application's: the response cache in front of the server.
GraphCacheGate& serverGraphCache();

struct GraphDeliveries {
    std::function<void(const FieldsCatalog&)> catalog;
    std::function<void(const StateHistoryResponse&)> states;
    std::function<void(const std::string& field, const HistoryResponse&)> history;
};

struct GraphLoadOutcome {
    // What could not be fetched ("the field list", "the state history",
    // "Battery Level"), in the order tried; earlier answers stay on screen.
    std::vector<std::string> failed;
    std::exception_ptr firstError;
    // Each part's own failure, for the place on the page that shows its answer.
    std::exception_ptr catalogError;
    std::exception_ptr statesError;
    std::map<std::string, std::exception_ptr> fieldErrors;
};

inline constexpr std::int64_t kGraphBuckets = 240;

// Stops with `Cancelled` between loads once the run's task is cancelled.
GraphLoadOutcome runGraphLoad(const GraphLoadPlan& plan, GraphCacheGate& gate, const GraphDeliveries& deliveries,
                              const std::function<std::string(const std::string&)>& fieldLabel);

}  // namespace qv::app
