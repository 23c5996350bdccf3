#include "app/charts/SeriesReduction.h"

#include <algorithm>
#include <cmath>

namespace qv::design::charts {
namespace {

// Fewer points than this per column are drawn as they come.
constexpr double kKeepAllPerColumn = 2;

void append(ReducedRun& run, const SeriesData& data, std::size_t i, bool band) {
    run.t.push_back(data.t[i]);
    run.v.push_back(data.v[i]);
    if (band) {
        run.lo.push_back(data.bandAt(i) ? data.lo[i] : NAN);
        run.hi.push_back(data.bandAt(i) ? data.hi[i] : NAN);
    }
}

// Appends the chosen points of one column, each once, in time order.
void appendColumn(ReducedRun& run, const SeriesData& data, std::size_t first, std::size_t last, bool band) {
    std::size_t low = first, high = first, bandLow = first, bandHigh = first;
    double lowest = INFINITY, highest = -INFINITY;
    for (std::size_t i = first; i < last; ++i) {
        if (data.v[i] < data.v[low]) low = i;
        if (data.v[i] > data.v[high]) high = i;
        if (band && data.bandAt(i)) {
            if (data.lo[i] < lowest) lowest = data.lo[i], bandLow = i;
            if (data.hi[i] > highest) highest = data.hi[i], bandHigh = i;
        }
    }
    std::size_t picks[] = {first, low, high, bandLow, bandHigh, last - 1};
    std::sort(std::begin(picks), std::end(picks));
    const std::size_t* end = std::unique(std::begin(picks), std::end(picks));
    for (const std::size_t* pick = std::begin(picks); pick != end; ++pick) append(run, data, *pick, band);
}

}  // namespace

std::size_t ReducedSeries::pointCount() const {
    std::size_t count = 0;
    for (const ReducedRun& run : runs) count += run.t.size();
    return count;
}

ReducedSeries reduceSeries(const SeriesData& data, Domain timeDomain, int columns) {
    ReducedSeries reduced;
    const bool band = data.hasBand();
    const bool thin = columns > 0 && static_cast<double>(data.size()) > kKeepAllPerColumn * columns &&
                      timeDomain.span() > 0 && data.timeOrdered();
    const LinearMap toColumn(timeDomain, 0, columns);
    for (const Run& span : finiteRuns(data.v)) {
        ReducedRun run;
        if (!thin) {
            for (std::size_t i = span.first; i < span.last; ++i) append(run, data, i, band);
        } else {
            std::size_t first = span.first;
            while (first < span.last) {
                const int column =
                    std::clamp(static_cast<int>(std::floor(toColumn.toPixel(data.t[first]))), 0, columns - 1);
                std::size_t last = first + 1;
                while (last < span.last && std::clamp(static_cast<int>(std::floor(toColumn.toPixel(data.t[last]))), 0,
                                                      columns - 1) == column)
                    ++last;
                appendColumn(run, data, first, last, band);
                first = last;
            }
        }
        reduced.runs.push_back(std::move(run));
    }
    return reduced;
}

}  // namespace qv::design::charts
