#include "app/services/PeriodRoutes.h"

#include <unordered_set>

#include "core/net/API.h"
#include "core/net/MapCalls.h"

namespace qv::app {

PeriodRoutes::FetchPage PeriodRoutes::serverPages() {
    return [](const PeriodRoutesQuery& query, std::int64_t offset) {
        const std::optional<std::string> metric =
            query.metric == geo::RouteMetric::wh ? std::nullopt : std::optional(geo::rawValue(query.metric));
        return fetchPeriodRoutesPage(API::main(), query.vin, query.fromMs, query.toMs, offset, metric);
    };
}

PeriodRoutes::PeriodRoutes(FetchPage fetch, QObject* parent) : QObject(parent), fetch_(std::move(fetch)) {}

void PeriodRoutes::load(const PeriodRoutesQuery& query) {
    query_ = query;
    keepShown_ = completeKey_ == query.rangeKey && !routes_.empty();
    if (!keepShown_) routes_.clear();
    collected_.clear();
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

void PeriodRoutes::fetchFrom(std::int64_t offset, int generation) {
    const PeriodRoutesQuery query = *query_;
    runner_.start([fetch = fetch_, query, offset] { return fetch(query, offset); },
                  [this, generation, offset](const HistoryRoutesPage& page) {
                      if (generation != generation_) return;  // a newer load owns the state
                      collected_.insert(collected_.end(), page.routes.begin(), page.routes.end());
                      if (!keepShown_) routes_ = collected_;
                      if (page.nextOffset && *page.nextOffset > offset) {
                          emit changed();
                          fetchFrom(*page.nextOffset, generation);
                          return;
                      }
                      routes_ = collected_;
                      completeKey_ = query_->rangeKey;
                      loading_ = false;
                      emit changed();
                  },
                  [this, generation](std::exception_ptr) {
                      if (generation != generation_) return;
                      error_ = QString::fromUtf8(kFailedText);
                      loading_ = false;
                      emit changed();
                  });
}

std::vector<HistoryRoute> visibleRoutes(const std::vector<HistoryRoute>& routes,
                                        const std::vector<std::int64_t>& driveIds) {
    const std::unordered_set<std::int64_t> ids(driveIds.begin(), driveIds.end());
    std::vector<HistoryRoute> visible;
    for (const auto& route : routes)
        if (ids.count(route.id) && route.hasSegments()) visible.push_back(route);
    return visible;
}

}  // namespace qv::app
