#include "app/mapview/RouteRunsRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::design {

namespace {

bool validPoint(const TrailPoint& p) {
    return p.latitude && p.longitude && std::isfinite(*p.latitude) && std::isfinite(*p.longitude) &&
           std::abs(*p.latitude) <= 85 && std::abs(*p.longitude) <= 180;
}

geo::Coordinate at(const TrailPoint& p) { return {*p.latitude, *p.longitude}; }

// A run while it is built: coordinates and one band per segment.
struct OpenRun {
    std::vector<geo::Coordinate> coordinates;
    std::vector<int> bands;
};

std::vector<OpenRun> splitRuns(const std::vector<TrailPoint>& points, geo::RouteMetric metric) {
    std::vector<OpenRun> runs;
    OpenRun current;
    const TrailPoint* previous = nullptr;
    bool open = false;
    auto finish = [&] {
        if (current.coordinates.size() >= 2) runs.push_back(std::move(current));
        current = {};
    };
    for (const auto& point : points) {
        if (!validPoint(point)) {
            open = false;
            previous = nullptr;
            continue;
        }
        if (!previous) {
            previous = &point;
            continue;
        }
        if (point.ts == previous->ts && *point.latitude == *previous->latitude &&
            *point.longitude == *previous->longitude) {
            previous = &point;
            continue;
        }
        const bool gap = point.ts && previous->ts && *point.ts - *previous->ts > kRunGapMs;
        if (point.breakBefore.value_or(false) || std::abs(*point.longitude - *previous->longitude) > 180 || gap) {
            open = false;
            previous = &point;
            continue;
        }
        if (!open) {
            finish();
            current.coordinates.push_back(at(*previous));
            open = true;
        }
        current.coordinates.push_back(at(point));
        current.bands.push_back(geo::band(metric, metric == geo::RouteMetric::wh ? point.whPerKm : point.value));
        previous = &point;
    }
    finish();
    return runs;
}

// The index of the largest weight; the lowest band wins a tie.
int heaviestBand(const std::array<double, 6>& weights) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (weights[i] > weights[best]) best = i;
    return best;
}

void appendChunk(std::vector<ConsumptionStroke>& strokes, int& nextId, int chunkBand,
                 const std::vector<geo::Coordinate>& c, std::size_t first, std::size_t last) {
    if (!strokes.empty() && strokes.back().band == chunkBand) {
        auto& coordinates = strokes.back().coordinates;
        coordinates.insert(coordinates.end(), c.begin() + std::ptrdiff_t(first + 1),
                           c.begin() + std::ptrdiff_t(last + 1));
        return;
    }
    ConsumptionStroke stroke;
    stroke.id = nextId++;
    stroke.band = chunkBand;
    stroke.coordinates.assign(c.begin() + std::ptrdiff_t(first), c.begin() + std::ptrdiff_t(last + 1));
    strokes.push_back(std::move(stroke));
}

std::vector<ConsumptionStroke> strokesForRun(const OpenRun& run, const std::vector<double>& lengths, double chunk,
                                             int& nextId) {
    std::vector<ConsumptionStroke> strokes;
    const auto& c = run.coordinates;
    std::size_t start = 0;
    std::array<double, 6> weights{};
    double accumulated = 0;
    for (std::size_t k = 0; k < run.bands.size(); ++k) {
        weights[std::size_t(run.bands[k])] += std::max(lengths[k], 0.000000001);
        accumulated += lengths[k];
        if (accumulated >= chunk) {
            appendChunk(strokes, nextId, heaviestBand(weights), c, start, k + 1);
            start = k + 1;
            weights = {};
            accumulated = 0;
        }
    }
    if (start < run.bands.size()) appendChunk(strokes, nextId, heaviestBand(weights), c, start, c.size() - 1);
    return strokes;
}

}  // namespace

std::vector<TrailPoint> driveRouteCoordinates(const std::vector<DrivePoint>& points) {
    std::vector<TrailPoint> trail;
    trail.reserve(points.size());
    for (const auto& point : points) {
        if (!point.Location) continue;
        const Coord& location = *point.Location;
        TrailPoint p;
        p.ts = location.ts ? location.ts : std::optional<double>(point.ts);
        p.latitude = location.latitude;
        p.longitude = location.longitude;
        p.whPerKm = location.whPerKm;
        p.breakBefore = location.breakBefore;
        trail.push_back(p);
    }
    return trail;
}

double chunkLength(double totalMeters, int targetChunks) {
    const double average = totalMeters / (targetChunks >= 2 ? targetChunks : 1);
    return average > 0 ? std::exp2(std::floor(std::log2(average))) : 0;
}

std::vector<ConsumptionRun> buildConsumptionRuns(const std::vector<TrailPoint>& points, geo::RouteMetric metric,
                                                 int targetChunks) {
    const auto open = splitRuns(points, metric);
    std::vector<std::vector<double>> lengths(open.size());
    double total = 0;
    for (std::size_t r = 0; r < open.size(); ++r) {
        const auto& c = open[r].coordinates;
        lengths[r].reserve(c.size());
        for (std::size_t k = 0; k + 1 < c.size(); ++k) {
            const double meters = geo::metersBetween(c[k], c[k + 1]);
            lengths[r].push_back(meters);
            total += meters;
        }
    }
    const double chunk = chunkLength(total, targetChunks);
    std::vector<ConsumptionRun> runs;
    runs.reserve(open.size());
    int nextId = 0;
    for (std::size_t r = 0; r < open.size(); ++r) {
        ConsumptionRun run;
        run.id = int(r);
        run.strokes = strokesForRun(open[r], lengths[r], chunk, nextId);
        run.coordinates = open[r].coordinates;
        runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace qv::design
