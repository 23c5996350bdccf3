#include "app/services/PeriodRoutes.h"

#include <unordered_set>

#include "core/net/API.h"
#include "core/net/MapCalls.h"
#include "core/task/Cancellation.h"

namespace qv::app {

PeriodRoutes::FetchPage PeriodRoutes::serverPages() {
    return [](const PeriodRoutesQuery& query, std::int64_t offset) {
        const std::optional<std::string> metric =
            query.metric == geo::RouteMetric::wh ? std::nullopt : std::optional(geo::rawValue(query.metric));
        return fetchPeriodRoutesPage(API::main(), query.vin, query.fromMs, query.toMs, offset, metric);
    };
}

PeriodRoutes::PeriodRoutes(FetchPage fetch, QObject* parent) : QObject(parent), fetch_(std::move(fetch)) {}

namespace {
// A page of routes with each route's runs, made on the worker.
struct PreparedPage {
    std::vector<design::SharedHistoryRoute> routes;
    std::vector<design::SharedRouteRuns> runs;
    std::optional<std::int64_t> nextOffset;
};
}  // namespace

void PeriodRoutes::load(const PeriodRoutesQuery& query) {
    query_ = query;
    ink_ = design::RouteInk::current(query.metric);
    keepShown_ = completeKey_ == query.rangeKey && !routes_.empty();
    if (!keepShown_ && !routes_.empty()) {
        routes_.clear();
        runs_.clear();
        ++revision_;
    }
    collected_.clear();
    collectedRuns_.clear();
    error_.reset();
    loading_ = true;
    const int generation = ++generation_;
    emit changed();
    fetchFrom(0, generation);
}

void PeriodRoutes::retry() {
    if (query_) load(*query_);
}

void PeriodRoutes::cancel() {
    ++generation_;
    runner_.cancel();
    if (loading_) {
        loading_ = false;
        emit changed();
    }
}

// Moves what arrived into the drawn set, never copying a route: after the
// drawn ones for a new period, in their place for another metric.
void PeriodRoutes::showCollected() {
    if (keepShown_) {
        routes_.clear();
        runs_.clear();
    }
    std::move(collected_.begin(), collected_.end(), std::back_inserter(routes_));
    std::move(collectedRuns_.begin(), collectedRuns_.end(), std::back_inserter(runs_));
    collected_.clear();
    collectedRuns_.clear();
    ++revision_;
}

void PeriodRoutes::fetchFrom(std::int64_t offset, int generation) {
    const PeriodRoutesQuery query = *query_;
    runner_.start(
        [fetch = fetch_, query, ink = ink_, offset] {
            HistoryRoutesPage page = fetch(query, offset);
            PreparedPage prepared{{}, {}, page.nextOffset};
            prepared.routes.reserve(page.routes.size());
            prepared.runs.reserve(page.routes.size());
            for (auto& route : page.routes) {
                throwIfCancelled();
                prepared.runs.push_back(
                    std::make_shared<const design::HistoryRouteRuns>(design::buildHistoryRouteRuns(route, ink)));
                prepared.routes.push_back(std::make_shared<const HistoryRoute>(std::move(route)));
            }
            return prepared;
        },
        [this, generation, offset](PreparedPage prepared) {
            if (generation != generation_) return;  // a newer load owns the state
            std::move(prepared.routes.begin(), prepared.routes.end(), std::back_inserter(collected_));
            std::move(prepared.runs.begin(), prepared.runs.end(), std::back_inserter(collectedRuns_));
            if (const auto next = prepared.nextOffset; next && *next > offset) {
                if (!keepShown_ && collected_.size() >= routes_.size()) showCollected();  // doubled
                emit changed();
                fetchFrom(*next, generation);
                return;
            }
            showCollected();
            completeKey_ = query_->rangeKey;
            loading_ = false;
            emit changed();
        },
        [this, generation](std::exception_ptr) { stopShort(generation); },
        [this, generation] {
            // A page that ended without an answer (a session change dropped
            // it) and was not followed by another: the load ends short too.
            if (loading_ && !runner_.isRunning()) stopShort(generation);
        });
}

void PeriodRoutes::stopShort(int generation) {
    if (generation != generation_) return;
    if (!keepShown_) showCollected();  // the pages that arrived stay drawn
    error_ = QString::fromUtf8(kFailedText);
    loading_ = false;
    emit changed();
}

std::vector<std::size_t> visibleRouteIndices(const std::vector<design::SharedHistoryRoute>& routes,
                                             const std::vector<std::int64_t>& driveIds) {
    const std::unordered_set<std::int64_t> ids(driveIds.begin(), driveIds.end());
    std::vector<std::size_t> visible;
    for (std::size_t i = 0; i < routes.size(); ++i)
        if (ids.count(routes[i]->id) && routes[i]->hasSegments()) visible.push_back(i);
    return visible;
}

std::vector<design::SharedHistoryRoute> visibleRoutes(const std::vector<design::SharedHistoryRoute>& routes,
                                                      const std::vector<std::int64_t>& driveIds) {
    std::vector<design::SharedHistoryRoute> visible;
    for (std::size_t i : visibleRouteIndices(routes, driveIds)) visible.push_back(routes[i]);
    return visible;
}

}  // namespace qv::app
