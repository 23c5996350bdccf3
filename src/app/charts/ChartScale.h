#pragma once
// Value scales of the chart kit: a domain of values, its mapping onto a span
// of pixels and back, the automatic domain of a series, and readable ticks.
// Pure functions, no painting; every chart maps through these.

#include <optional>
#include <span>
#include <vector>

namespace qv::design::charts {

// A closed range of values. A domain from a scale's own functions is never
// empty or inverted; one given by hand may be, and maps without dividing by
// zero.
struct Domain {
    double lo = 0;
    double hi = 1;
    double span() const { return hi - lo; }
    bool operator==(const Domain&) const = default;
};

// Maps a domain onto the pixels from `start` to `end` (end < start for a y
// axis that grows upwards). A domain of no width maps every value onto the
// middle of the span, and every pixel back onto the domain's value.
class LinearMap {
public:
    LinearMap() = default;
    LinearMap(Domain domain, double start, double end);

    double toPixel(double value) const;
    double toValue(double pixel) const;
    const Domain& domain() const { return domain_; }

private:
    Domain domain_;
    double start_ = 0;
    double end_ = 1;
    double scale_ = 1;  // pixels per unit; 0 for a domain of no width
};

// The smallest and largest finite value; absent when there is none.
std::optional<Domain> finiteExtent(std::span<const double> values);
// Both extents together; either may be absent.
std::optional<Domain> unionOf(std::optional<Domain> a, std::optional<Domain> b);

// A "nice" step near span / desiredCount: 1, 2 or 5 times a power of ten.
double niceStep(double span, int desiredCount);

// Tick values on multiples of the nice step that lie inside the domain.
std::vector<double> niceTicks(Domain domain, int desiredCount);

// The automatic scale of a chart: the data's extent widened to whole ticks,
// with zero in it only when asked. All-equal values get a unit of room
// either side, so that a flat series sits in the middle, never on an edge.
Domain fittedDomain(std::optional<Domain> extent, int desiredCount, bool includeZero = false);

// The sparkline's scale: the extent with a fifteenth of its span as room on
// both sides; all-equal values get one unit either side.
Domain paddedDomain(Domain extent);

// `count` values evenly spread from `from` to `to`, both ends included
// (count of 1: `from`).
std::vector<double> evenTicks(double from, double to, int count);

// A value of one domain at the same place in another: how a second series is
// drawn against the first one's axis. A source domain of no width places
// every value at the target's low end.
double rescale(double value, Domain from, Domain to);

// The number of fraction digits that tells ticks `step` apart.
int fractionDigitsForStep(double step);

}  // namespace qv::design::charts
