#include "app/services/GraphHistoryLoad.h"

#include "app/services/FieldDataServiceLoad.h"
#include "core/model/Feed.h"
#include "core/model/FieldHistory.h"
#include "core/net/API.h"
#include "core/net/FieldCalls.h"
#include "core/net/ReportCalls.h"
#include "core/task/Cancellation.h"

namespace qv::app {
namespace {

class ServerGraphCache final : public GraphCacheGate {
public:
    CachedLoad catalog(const std::string& key, double maxAgeSeconds, bool force, const std::string& vin,
                       const std::function<void(const FieldsCatalog&)>& deliver) override {
        return cachedLoad<FieldsCatalog>(
            key, maxAgeSeconds, force, [vin] { return fetchFieldCatalog(API::main(), vin); }, deliver);
    }
    CachedLoad states(const std::string& key, double maxAgeSeconds, bool force, const std::string& vin,
                      const fields::Window& window,
                      const std::function<void(const StateHistoryResponse&)>& deliver) override {
        return cachedLoad<StateHistoryResponse>(
            key, maxAgeSeconds, force,
            [vin, window] { return fetchStateHistory(API::main(), vin, window.from, window.to); }, deliver);
    }
    CachedLoad history(const std::string& key, double maxAgeSeconds, bool force, const GraphHistoryQuery& query,
                       const std::function<void(const HistoryResponse&)>& deliver) override {
        FieldHistoryQuery request{query.vin,       query.field,   query.window.from,
                                  query.window.to, kGraphBuckets, query.resolutionMs};
        return cachedLoad<HistoryResponse>(
            key, maxAgeSeconds, force, [request] { return fetchFieldHistory(API::main(), request); }, deliver);
    }
};

// The load's error, also noted in the run's list; null when it worked.
std::exception_ptr note(GraphLoadOutcome& outcome, const CachedLoad& load, std::string what) {
    if (!load.error) return nullptr;
    outcome.failed.push_back(std::move(what));
    if (!outcome.firstError) outcome.firstError = load.error;
    return load.error;
}

}  // namespace

GraphCacheGate& serverGraphCache() {
    static ServerGraphCache gate;
    return gate;
}

GraphLoadOutcome runGraphLoad(const GraphLoadPlan& plan, GraphCacheGate& gate, const GraphDeliveries& deliveries,
                              const std::function<std::string(const std::string&)>& fieldLabel) {
    GraphLoadOutcome outcome;
    if (plan.needCatalog) {
        throwIfCancelled();
        outcome.catalogError =
            note(outcome,
                 gate.catalog(fields::catalogCacheKey(plan.vin), FieldDataService::kCatalogMaxAgeSeconds, plan.force,
                              plan.vin, deliveries.catalog),
                 "the field list");
    }
    if (plan.needStates) {
        throwIfCancelled();
        outcome.statesError =
            note(outcome,
                 gate.states(fields::statesCacheKey(plan.vin, plan.presetKey), FieldDataService::kHistoryMaxAgeSeconds,
                             plan.force, plan.vin, plan.window, deliveries.states),
                 "the state history");
    }
    for (const auto& field : plan.fields) {
        throwIfCancelled();
        const GraphHistoryQuery query{plan.vin, field, plan.window, plan.resolutionMs};
        if (auto error =
                note(outcome,
                     gate.history(fields::graphHistoryCacheKey(plan.vin, field, plan.presetKey, plan.resolutionMs),
                                  FieldDataService::kHistoryMaxAgeSeconds, plan.force, query,
                                  [&](const HistoryResponse& answer) { deliveries.history(field, answer); }),
                     fieldLabel(field)))
            outcome.fieldErrors[field] = error;
    }
    return outcome;
}

}  // namespace qv::app
