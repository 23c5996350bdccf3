#pragma once
// Coloured runs as the map draws them: one line per run over a white casing,
// each stretch in its band's colour; and the legend card that names the
// bands of a metric.
//
//   ┌──────────────────────────────────────────────────┐
//   │ Est. Wh/km  ━━   ━━   ━━   ━━   ━━    ━━          │  title, six swatches
//   │            Regen <150 <220 <300 300+ No data      │  with their labels
//   └──────────────────────────────────────────────────┘

#include <QWidget>
#include <vector>

#include "app/mapview/MapOverlays.h"
#include "app/mapview/RouteInk.h"
#include "app/mapview/RouteRunsRules.h"

namespace qv::design {

inline constexpr qreal kRouteLineWidth = 4;
inline constexpr qreal kRouteCasingWidth = 6.5;

// One polyline per run, ids "<prefix><run id>", coloured stroke by stroke.
std::vector<MapPolyline> consumptionPolylines(const std::vector<ConsumptionRun>& runs, geo::RouteMetric metric,
                                              qreal opacity = 1, qreal widthScale = 1, const QString& prefix = {});
// The same with colours read before: safe on any thread.
std::vector<MapPolyline> consumptionPolylines(const std::vector<ConsumptionRun>& runs, const RouteInk& ink,
                                              qreal opacity = 1, qreal widthScale = 1, const QString& prefix = {});

class RouteLegend : public QWidget {
    Q_OBJECT
public:
    explicit RouteLegend(geo::RouteMetric metric, bool km, bool fahrenheit, QWidget* parent = nullptr);
    void setMetric(geo::RouteMetric metric, bool km, bool fahrenheit);
    QString titleText() const;
    QStringList labels() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    geo::RouteMetric metric_;
    bool km_;
    bool fahrenheit_;
};

}  // namespace qv::design
