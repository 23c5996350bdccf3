#pragma once
// The recorded routes of a car's period, loaded page by page for the route
// map card. One load runs at a time: starting again (a new period, another
// metric, Retry) replaces the running one, and a page that arrives for a
// period or metric that is no longer current is dropped. A new period shows
// the first page at once and then grows the drawn set each time what arrived
// has doubled, and at the end: redrawing the map is as long as the set, so
// the whole load stays linear in the number of routes. Another metric keeps
// the drawn routes until the new set is complete, so the map never flashes
// empty. Each route is cut into its runs and coloured on the worker that
// fetched it, once, in the colours read when the load started, and is shared
// from then on, never copied.

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/mapview/HistoryRouteRuns.h"
#include "app/model/Tasks.h"
#include "core/geo/RouteMetric.h"
#include "core/model/HistoryRoutes.h"

namespace qv::app {

struct PeriodRoutesQuery {
    std::string vin;
    double fromMs = 0;
    double toMs = 0;
    std::string rangeKey;  // names the car and the period
    geo::RouteMetric metric = geo::RouteMetric::wh;
    bool operator==(const PeriodRoutesQuery&) const = default;
};

class PeriodRoutes : public QObject {
    Q_OBJECT
public:
    // Blocking, on a worker: one page at an offset.
    using FetchPage = std::function<HistoryRoutesPage(const PeriodRoutesQuery&, std::int64_t offset)>;
    static FetchPage serverPages();

    explicit PeriodRoutes(FetchPage fetch = serverPages(), QObject* parent = nullptr);

    void load(const PeriodRoutesQuery& query);
    // Starts the current query again from its first page.
    void retry();
    void cancel();

    const std::vector<design::SharedHistoryRoute>& routes() const { return routes_; }
    // The runs of `routes()`, in the same order, for the query's metric.
    const std::vector<design::SharedRouteRuns>& runs() const { return runs_; }
    // Changes whenever `routes()` does.
    std::uint64_t revision() const { return revision_; }
    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    // The range key whose routes were last loaded completely.
    const std::string& completeKey() const { return completeKey_; }
    const std::optional<PeriodRoutesQuery>& query() const { return query_; }
    static constexpr const char* kFailedText = "Could not load all routes.";

signals:
    void changed();

private:
    void fetchFrom(std::int64_t offset, int generation);
    void showCollected();
    // The load of `generation` ends before its last page: what arrived stays.
    void stopShort(int generation);

    FetchPage fetch_;
    TaskRunner runner_{this};
    std::optional<PeriodRoutesQuery> query_;
    design::RouteInk ink_;  // read on the main thread for the workers
    std::vector<design::SharedHistoryRoute> routes_;
    std::vector<design::SharedRouteRuns> runs_;
    // Arrived, not drawn yet: for a new period the pages after the drawn
    // ones, for another metric the whole new set.
    std::vector<design::SharedHistoryRoute> collected_;
    std::vector<design::SharedRouteRuns> collectedRuns_;
    std::uint64_t revision_ = 0;
    bool keepShown_ = false;
    bool loading_ = false;
    std::optional<QString> error_;
    std::string completeKey_;
    int generation_ = 0;
};

// The routes of the listed drives that have a segment, in the held order
// (their places in `routes`, or the routes themselves).
std::vector<std::size_t> visibleRouteIndices(const std::vector<design::SharedHistoryRoute>& routes,
                                             const std::vector<std::int64_t>& driveIds);
std::vector<design::SharedHistoryRoute> visibleRoutes(const std::vector<design::SharedHistoryRoute>& routes,
                                                      const std::vector<std::int64_t>& driveIds);

}  // namespace qv::app
