#include "app/services/ChargeCurve.h"

#include <algorithm>
#include <cmath>

#include "app/model/Tasks.h"
#include "core/model/FieldHistory.h"
#include "core/net/API.h"
#include "core/net/FieldCalls.h"

namespace qv::app {

std::vector<ChargeCurvePoint> ChargeCurve::kwPoints() const {
    std::vector<ChargeCurvePoint> out;
    std::copy_if(points.begin(), points.end(), std::back_inserter(out), [](const auto& p) { return p.kw.has_value(); });
    return out;
}

std::vector<ChargeCurvePoint> ChargeCurve::socPoints() const {
    std::vector<ChargeCurvePoint> out;
    std::copy_if(points.begin(), points.end(), std::back_inserter(out),
                 [](const auto& p) { return p.soc.has_value(); });
    return out;
}

double ChargeCurve::kwScaleTop() const {
    double highest = 1.0;
    for (const auto& p : points)
        if (p.kw) highest = std::max(highest, *p.kw);
    return 1.08 * highest;
}

double ChargeCurve::socScaleBottom() const {
    std::optional<double> lowest;
    for (const auto& p : points)
        if (p.soc) lowest = lowest ? std::min(*lowest, *p.soc) : *p.soc;
    if (!lowest) return 0;
    const double bottom = std::floor(*lowest / 10) * 10 - 10;
    // Levels all above 100 would put the floor at or over the top, and the
    // rescaling would divide by zero or turn the line upside down.
    return std::clamp(bottom, 0.0, 90.0);
}

double ChargeCurve::socOnKwScale(double soc) const {
    const double bottom = socScaleBottom();
    const double held = std::clamp(soc, bottom, 100.0);
    return kwScaleTop() * (held - bottom) / (100 - bottom);
}

std::vector<double> ChargeCurve::tickTimes() const {
    std::vector<double> out;
    for (double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) out.push_back(from + fraction * (to - from));
    return out;
}

namespace {

struct Bucket {
    double kw = 0;
    int kwN = 0;
    double soc = 0;
    int socN = 0;
};

int bucketIndex(double time, double from, double width) {
    const double index = std::trunc((time - from) / width);
    if (!(index > 0)) return 0;  // NaN too
    if (index >= ChargeCurve::kBuckets - 1) return ChargeCurve::kBuckets - 1;
    return int(index);
}

}  // namespace

ChargeCurve ChargeCurve::build(const std::vector<ChargeSample>& power, const std::vector<ChargeSample>& battery,
                               double from, double to) {
    const double width = std::max(to - from, 1.0) / kBuckets;
    std::vector<Bucket> buckets(kBuckets);
    std::vector<bool> used(kBuckets, false);
    for (const auto& s : power) {
        const int i = bucketIndex(s.time, from, width);
        buckets[i].kw += s.average;
        ++buckets[i].kwN;
        used[i] = true;
    }
    for (const auto& s : battery) {
        const int i = bucketIndex(s.time, from, width);
        buckets[i].soc += s.average;
        ++buckets[i].socN;
        used[i] = true;
    }
    ChargeCurve curve;
    curve.from = from;
    curve.to = to;
    for (int i = 0; i < kBuckets; ++i) {
        if (!used[i]) continue;
        ChargeCurvePoint point;
        point.t = from + (i + 0.5) * width;
        if (buckets[i].kwN > 0) point.kw = buckets[i].kw / buckets[i].kwN;
        if (buckets[i].socN > 0) point.soc = buckets[i].soc / buckets[i].socN;
        curve.points.push_back(point);
    }
    if (!power.empty()) {
        double peak = power.front().peak;
        double sum = 0;
        for (const auto& s : power) {
            peak = std::max(peak, s.peak);
            sum += s.average;
        }
        curve.peakKw = peak;
        curve.avgKw = sum / double(power.size());
    }
    return curve;
}

std::vector<ChargeSample> ChargeCurve::samplesOf(const HistoryResponse& answer) {
    std::vector<ChargeSample> out;
    if (answer.kind != "numeric" || !answer.points) return out;
    for (const auto& point : *answer.points) {
        const auto time = point.t ? point.t : point.ts;
        if (!time || !point.avg || !std::isfinite(*point.avg)) continue;
        const double peak = point.max && std::isfinite(*point.max) ? *point.max : *point.avg;
        out.push_back({*time, *point.avg, peak});
    }
    return out;
}

ChargeCurve ChargeCurve::load(const SeriesFetch& fetch, bool dc, double from, double to) {
    std::vector<ChargeSample> power;
    std::vector<ChargeSample> battery;
    runParallel({[&] { battery = fetch(kBatteryField); },
                 [&] {
                     power = fetch(powerField(dc));
                     if (power.empty()) power = fetch(kFallbackPowerField);
                 }});
    return build(power, battery, from, to);
}

ChargeCurve ChargeCurve::load(const std::string& vin, bool dc, double from, double to) {
    const SeriesFetch fetch = [&](std::string_view field) -> std::vector<ChargeSample> {
        try {
            return samplesOf(fetchBucketedHistory(API::main(), vin, field, from, to, kBuckets));
        } catch (...) {
            // A missing series is the whole report of a failure here.
            return {};
        }
    };
    return load(fetch, dc, from, to);
}

}  // namespace qv::app
