#pragma once
// The recorded routes of a car's period, loaded page by page for the route
// map card. One load runs at a time: starting again (a new period, another
// metric, Retry) replaces the running one, and a page that arrives for a
// period or metric that is no longer current is dropped. A new period shows
// each page as it arrives; another metric keeps the drawn routes until the
// new set is complete, so the map never flashes empty.

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

    const std::vector<HistoryRoute>& routes() const { return routes_; }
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

    FetchPage fetch_;
    TaskRunner runner_{this};
    std::optional<PeriodRoutesQuery> query_;
    std::vector<HistoryRoute> routes_;
    std::vector<HistoryRoute> collected_;
    bool keepShown_ = false;
    bool loading_ = false;
    std::optional<QString> error_;
    std::string completeKey_;
    int generation_ = 0;
};

// The routes of the listed drives that have a segment, in the held order.
std::vector<HistoryRoute> visibleRoutes(const std::vector<HistoryRoute>& routes,
                                        const std::vector<std::int64_t>& driveIds);

}  // namespace qv::app
