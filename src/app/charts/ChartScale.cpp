#include "app/charts/ChartScale.h"

#include <algorithm>
#include <cmath>

namespace qv::design::charts {

LinearMap::LinearMap(Domain domain, double start, double end) : domain_(domain), start_(start), end_(end) {
    const double span = domain.span();
    scale_ = std::isfinite(span) && span != 0 ? (end - start) / span : 0;
}

double LinearMap::toPixel(double value) const {
    if (scale_ == 0) return (start_ + end_) / 2;
    return start_ + (value - domain_.lo) * scale_;
}

double LinearMap::toValue(double pixel) const {
    if (scale_ == 0) return domain_.lo;
    return domain_.lo + (pixel - start_) / scale_;
}

std::optional<Domain> finiteExtent(std::span<const double> values) {
    std::optional<Domain> extent;
    for (const double value : values) {
        if (!std::isfinite(value)) continue;
        if (!extent) {
            extent = Domain{value, value};
        } else {
            extent->lo = std::min(extent->lo, value);
            extent->hi = std::max(extent->hi, value);
        }
    }
    return extent;
}

std::optional<Domain> unionOf(std::optional<Domain> a, std::optional<Domain> b) {
    if (!a) return b;
    if (!b) return a;
    return Domain{std::min(a->lo, b->lo), std::max(a->hi, b->hi)};
}

double niceStep(double span, int desiredCount) {
    if (!std::isfinite(span) || span <= 0) return 1;
    const double raw = span / std::max(1, desiredCount);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    // The boundaries are the geometric middles between 1, 2, 5 and 10.
    const double nice = fraction < 1.5 ? 1 : fraction < 3.5 ? 2 : fraction < 7.5 ? 5 : 10;
    return nice * power;
}

std::vector<double> niceTicks(Domain domain, int desiredCount) {
    std::vector<double> ticks;
    if (!std::isfinite(domain.lo) || !std::isfinite(domain.hi) || domain.hi < domain.lo) return ticks;
    if (domain.hi == domain.lo) return {domain.lo};
    const double step = niceStep(domain.span(), desiredCount);
    const double first = std::ceil(domain.lo / step - 1e-9);
    const double last = std::floor(domain.hi / step + 1e-9);
    for (double i = first; i <= last && ticks.size() < 1000; ++i) ticks.push_back(i * step == 0 ? 0 : i * step);
    return ticks;
}

Domain fittedDomain(std::optional<Domain> extent, int desiredCount, bool includeZero) {
    if (!extent) return Domain{0, 1};
    Domain domain = *extent;
    if (includeZero) {
        domain.lo = std::min(domain.lo, 0.0);
        domain.hi = std::max(domain.hi, 0.0);
    }
    if (domain.span() == 0) return {domain.lo - 1, domain.hi + 1};
    const double step = niceStep(domain.span(), desiredCount);
    return {std::floor(domain.lo / step + 1e-9) * step, std::ceil(domain.hi / step - 1e-9) * step};
}

Domain paddedDomain(Domain extent) {
    if (extent.span() == 0) return {extent.lo - 1, extent.hi + 1};
    const double pad = 2 * extent.span() / 30;
    return {extent.lo - pad, extent.hi + pad};
}

std::vector<double> evenTicks(double from, double to, int count) {
    std::vector<double> ticks;
    if (count <= 0) return ticks;
    if (count == 1) return {from};
    for (int i = 0; i < count; ++i) ticks.push_back(from + (to - from) * i / (count - 1));
    return ticks;
}

double rescale(double value, Domain from, Domain to) {
    const double span = from.span();
    if (!std::isfinite(span) || span == 0) return to.lo;
    return to.lo + (value - from.lo) / span * to.span();
}

int fractionDigitsForStep(double step) {
    if (!std::isfinite(step) || step <= 0 || step >= 1) return 0;
    return std::min(6, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

}  // namespace qv::design::charts
