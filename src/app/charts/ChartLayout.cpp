#include "app/charts/ChartLayout.h"

#include <algorithm>
#include <cmath>

#include "core/text/Format.h"

namespace qv::design::charts {
namespace {

constexpr double kLabelGap = 6;            // between the value labels and the plot
constexpr double kTimeLabelGap = 4;        // between the plot and the time labels
constexpr double kSingleInstantRoom = 30;  // seconds either side of points that share one instant

std::optional<Domain> timeExtent(const ChartSpec& spec) {
    std::optional<Domain> extent;
    for (const ChartSeries& series : spec.series) {
        if (!series.data) continue;
        const SeriesData& data = *series.data;
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (!std::isfinite(data.v[i]) || !std::isfinite(data.t[i])) continue;
            extent = unionOf(extent, Domain{data.t[i], data.t[i]});
        }
    }
    return extent;
}

std::optional<Domain> valueExtent(const ChartSpec& spec) {
    std::optional<Domain> extent;
    for (const ChartSeries& series : spec.series) {
        if (!series.data) continue;
        const SeriesData& data = *series.data;
        extent = unionOf(extent, finiteExtent(data.v));
        if (!data.hasBand() || !series.style.bandFill) continue;
        for (std::size_t i = 0; i < data.size(); ++i)
            if (data.bandAt(i)) extent = unionOf(extent, Domain{data.lo[i], data.hi[i]});
    }
    for (const RuleMark& rule : spec.rules)
        if (std::isfinite(rule.y)) extent = unionOf(extent, Domain{rule.y, rule.y});
    return extent;
}

QString defaultValueLabel(double value, double step) {
    return QString::fromStdString(formatNumber(value, fractionDigitsForStep(step)));
}

}  // namespace

bool hasEnoughPoints(const ChartSpec& spec) {
    return std::any_of(spec.series.begin(), spec.series.end(), [&](const ChartSeries& series) {
        return series.data && series.data->valuedCount() >= std::max<std::size_t>(spec.minimumPoints, 1);
    });
}

Domain timeDomainOf(const ChartSpec& spec) {
    Domain domain;
    if (spec.timeDomain && std::isfinite(spec.timeDomain->lo) && std::isfinite(spec.timeDomain->hi)) {
        domain = {std::min(spec.timeDomain->lo, spec.timeDomain->hi),
                  std::max(spec.timeDomain->lo, spec.timeDomain->hi)};
    } else {
        domain = timeExtent(spec).value_or(Domain{0, 1});
    }
    if (domain.span() == 0) domain = {domain.lo - kSingleInstantRoom, domain.hi + kSingleInstantRoom};
    return domain;
}

Domain valueDomainOf(const ChartSpec& spec) {
    const auto extent = valueExtent(spec);
    switch (spec.yScale) {
        case YScale::Fixed:
            if (spec.yDomain && std::isfinite(spec.yDomain->lo) && std::isfinite(spec.yDomain->hi))
                return *spec.yDomain;
            break;
        case YScale::Padded:
            return paddedDomain(extent.value_or(Domain{0, 1}));
        case YScale::Fitted:
            break;
    }
    return fittedDomain(extent, spec.valueAxis.desiredTicks, spec.yIncludesZero);
}

ChartLayout layoutChart(const ChartSpec& spec, const QRectF& bounds, const QFontMetricsF& labels) {
    ChartLayout layout;
    layout.empty = !hasEnoughPoints(spec);
    layout.time = timeDomainOf(spec);
    layout.value = valueDomainOf(spec);

    if (spec.valueAxis.shown) {
        if (spec.valueAxis.evenCount) {
            layout.valueTicks = evenTicks(layout.value.lo, layout.value.hi, *spec.valueAxis.evenCount);
        } else {
            layout.valueTicks = niceTicks(layout.value, spec.valueAxis.desiredTicks);
        }
        const double step = layout.valueTicks.size() > 1 ? layout.valueTicks[1] - layout.valueTicks[0] : 1;
        for (const double tick : layout.valueTicks)
            layout.valueTickLabels << (spec.valueLabel ? spec.valueLabel(tick) : defaultValueLabel(tick, step));
    }

    QRectF plot = bounds;
    if (spec.valueAxis.shown) {
        double widest = 0;
        for (const QString& label : layout.valueTickLabels) widest = std::max(widest, labels.horizontalAdvance(label));
        plot.setLeft(plot.left() + std::ceil(widest) + kLabelGap);
        plot.setTop(plot.top() + std::ceil(labels.height() / 2));  // room for the top label
    }
    if (spec.timeAxis.shown) plot.setBottom(plot.bottom() - std::ceil(labels.height()) - kTimeLabelGap);
    if (!spec.valueAxis.shown && !spec.timeAxis.shown) {
        // A hidden-axis chart runs edge to edge; half a stroke of room keeps the line whole.
        double stroke = 0;
        for (const ChartSeries& series : spec.series) stroke = std::max(stroke, series.style.lineWidth);
        plot.adjust(0, stroke / 2, 0, -stroke / 2);
    }
    layout.plot = plot;
    layout.x = LinearMap(layout.time, plot.left(), plot.right());
    layout.y = LinearMap(layout.value, plot.bottom(), plot.top());

    if (spec.timeAxis.shown) {
        TimeStep step{TimeStep::Unit::Minute, 1};
        if (spec.timeAxis.evenCount) {
            layout.timeTickValues = evenTicks(layout.time.lo, layout.time.hi, *spec.timeAxis.evenCount);
            if (layout.time.span() > 2 * 86400) step = {TimeStep::Unit::Day, 1};
        } else {
            TimeTicks ticks = timeTicks(layout.time, spec.timeAxis.desiredTicks);
            layout.timeTickValues = std::move(ticks.values);
            step = ticks.step;
        }
        for (const double tick : layout.timeTickValues) layout.timeTickLabels << timeTickLabel(tick, step);
    }
    return layout;
}

}  // namespace qv::design::charts
