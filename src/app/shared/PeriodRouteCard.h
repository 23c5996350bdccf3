#pragma once
// "Routes in this period": the recorded routes of the drives a page lists,
// loaded page by page for the car and period and coloured by the metric the
// member picks. The map opens larger in a sheet; a drive's details are the
// embedding page's (`detailsRequested`).
//
//   ┌────────────────────────────────────────────┐
//   │ 🗺 Routes in this period                ⤢  │
//   │ Tap a route to see where it went, …        │
//   │ Color by  Est. Wh/km ⇕                     │
//   │ ┌────────────────────────────────────────┐ │
//   │ │            the history map              │ │
//   │ └────────────────────────────────────────┘ │
//   │ 12 of 14 drives have recorded routes       │  or the error with Retry
//   └────────────────────────────────────────────┘

#include <QPointer>
#include <QTimer>
#include <vector>

#include "app/design/CardStyle.h"
#include "app/services/PeriodRoutes.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Drive.h"

namespace qv::design {
class HistoryMapCanvas;
class PopUpButton;
class QVBtn;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {

class PeriodRouteCard : public design::Card {
    Q_OBJECT
public:
    explicit PeriodRouteCard(PeriodRoutes::FetchPage fetch = PeriodRoutes::serverPages(), QWidget* parent = nullptr);

    // The drives whose routes are drawn; `noneSelected`: a tick selection that holds none of them.
    void setDrives(std::vector<Drive> drives, bool noneSelected);
    // A new key (car or period) loads the period again; the same key does nothing.
    void setPeriod(const std::string& vin, double fromMs, double toMs, const std::string& rangeKey);
    void setUnits(const fields::UnitPreferences& units);
    void setPackKwh(std::optional<double> measured, std::optional<double> original);
    void setMetric(geo::RouteMetric metric);

    geo::RouteMetric metric() const { return metric_; }
    PeriodRoutes& routes() { return routes_; }
    std::vector<design::SharedHistoryRoute> visible() const;
    design::HistoryMapCanvas* canvas() const { return canvas_; }
    QString footerText() const;
    QString emptyTitle() const;
    bool expandEnabled() const;
    void expand();

signals:
    void detailsRequested(const qv::Drive& drive);

private:
    void reload();
    // Changes come in bursts (a page of routes, the page's rebuild): they are
    // shown together at the next frame.
    void refreshSoon();
    void refresh();
    void showChoices(const std::vector<Drive>& drives, design::HistoryMapCanvas* canvas);

    PeriodRoutes routes_;
    std::vector<Drive> drives_;
    // What the maps were last given: the routes' revision and the drives' ids.
    std::optional<std::pair<std::uint64_t, std::vector<std::int64_t>>> drawn_;
    std::size_t shownCount_ = 0;
    QTimer refreshTimer_;
    bool noneSelected_ = false;
    std::optional<PeriodRoutesQuery> period_;
    geo::RouteMetric metric_ = geo::RouteMetric::wh;
    fields::UnitPreferences units_;
    std::optional<double> measuredKwh_, originalKwh_;

    design::QVBtn* expand_;
    design::PopUpButton* metricMenu_;
    design::HistoryMapCanvas* canvas_;
    QPointer<design::HistoryMapCanvas> sheetCanvas_;
    QWidget* empty_;
    design::StyledLabel* emptyTitle_;
    design::StyledLabel* emptyText_;
    design::StyledLabel* caption_;
    QWidget* errorRow_;
    design::StyledLabel* errorText_;
};

}  // namespace qv::app
