#include "app/mapview/LiveDriveRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/design/Motion.h"

namespace qv::design {

namespace {
constexpr double kMaximumLatitude = 85;
constexpr double kMaximumLongitude = 180;
constexpr double kSmallestCosine = 0.2;
constexpr double kPolarLongitudeSpan = 0.03;
constexpr double kFactor = 1.4;
constexpr double kWholeDriveFactor = 2.8;
constexpr double kWholeDriveShift = 0.2;
}  // namespace

std::vector<geo::Coordinate> trailCoordinates(const std::vector<TrailPoint>& trail) {
    std::vector<geo::Coordinate> points;
    for (const TrailPoint& point : trail) {
        if (!point.latitude || !point.longitude) continue;
        const double lat = *point.latitude;
        const double lon = *point.longitude;
        if (!std::isfinite(lat) || !std::isfinite(lon)) continue;
        if (std::abs(lat) > kMaximumLatitude || std::abs(lon) > kMaximumLongitude) continue;
        points.push_back({lat, lon});
    }
    return points;
}

std::vector<geo::Coordinate> framePoints(const LiveFrameInput& input) {
    std::vector<geo::Coordinate> points = input.trail;
    if (input.car) points.push_back(*input.car);
    if (input.destination) points.push_back(*input.destination);
    return points;
}

std::optional<geo::CoordinateRegion> liveCameraRegion(const LiveFrameInput& input) {
    const std::vector<geo::Coordinate> points =
        input.following && input.car ? std::vector<geo::Coordinate>{*input.car} : framePoints(input);
    if (points.empty()) return std::nullopt;
    const auto [minLat, maxLat] = std::minmax_element(
        points.begin(), points.end(), [](const auto& a, const auto& b) { return a.latitude < b.latitude; });
    const auto [minLon, maxLon] = std::minmax_element(
        points.begin(), points.end(), [](const auto& a, const auto& b) { return a.longitude < b.longitude; });
    const double latExtent = maxLat->latitude - minLat->latitude;
    const double lonExtent = maxLon->longitude - minLon->longitude;
    double centreLat = (minLat->latitude + maxLat->latitude) / 2;
    const double centreLon = (minLon->longitude + maxLon->longitude) / 2;

    const double cosine = std::cos(centreLat * std::numbers::pi / 180);
    const double minimumLon = cosine >= kSmallestCosine ? kMinimumLatitudeSpan / cosine : kPolarLongitudeSpan;
    const bool wholeDrive = input.offersFollow && !input.following;
    const double factor = wholeDrive ? kWholeDriveFactor : kFactor;
    // The driving view's panel covers the top: the whole drive sits lower.
    if (wholeDrive) centreLat -= kWholeDriveShift * latExtent;

    double latSpan = factor * latExtent;
    double lonSpan = factor * lonExtent;
    if (latSpan <= kMinimumLatitudeSpan) latSpan = kMinimumLatitudeSpan;
    if (lonSpan <= minimumLon) lonSpan = minimumLon;
    return geo::CoordinateRegion{{centreLat, centreLon}, {latSpan, lonSpan}};
}

int liveTileColumns(int tiles, int maxColumns) {
    const int columns = std::min(tiles, maxColumns);
    return columns < 2 ? 1 : columns;
}

LiveReadoutArrangement liveReadoutArrangement(const LiveReadoutSizes& sizes) {
    const int all = std::max(sizes.tiles, 1);
    // A grid's width: its columns, the 1-point gaps between them and its 1-point frame.
    const auto gridWidth = [&](int cap, int cellWidth) {
        const int columns = liveTileColumns(sizes.tiles, cap);
        return columns * cellWidth + (columns - 1) + 2;
    };
    const int caps[] = {all, 3, 2};
    int order = 1;
    for (const bool buttonBeside : {true, false}) {
        for (const int cap : caps) {
            int width = sizes.readout + kReadoutGap + gridWidth(cap, kWideTileWidth);
            if (buttonBeside && sizes.button > 0) width += kReadoutGap + sizes.button;
            if (width <= sizes.available) return {order, true, true, buttonBeside, liveTileColumns(sizes.tiles, cap)};
            ++order;
        }
    }
    for (const int cap : {all, 3, 2, 1}) {
        if (std::max(sizes.readout, gridWidth(cap, sizes.tileWidth)) <= sizes.available || cap == 1)
            return {order, false, false, false, liveTileColumns(sizes.tiles, cap)};
        ++order;
    }
    return {};
}

ArrivalTone arrivalTone(std::optional<double> percent) {
    if (!percent) return ArrivalTone::neutral;
    if (*percent < 10) return ArrivalTone::low;
    if (*percent < 20) return ArrivalTone::shortCharge;
    return ArrivalTone::neutral;
}

QRect liveLegendRect(QSize map, QSize legend) {
    constexpr int kSide = 8;
    constexpr int kBottom = 24;
    const int width = std::max(0, std::min(legend.width(), map.width() - 2 * kSide));
    const int top = std::max(0, map.height() - kBottom - legend.height());
    return {kSide, top, width, legend.height()};
}

CarRing carRingAt(double progress) {
    const double eased = motion::easeOut(std::clamp(progress, 0.0, 1.0), 1.0);
    return {1 + (kCarRingMaxScale - 1) * eased, kCarRingRestOpacity * (1 - eased)};
}

QRect carRingRect(QPointF centre) {
    const int half = int(std::ceil(kCarRingSize * kCarRingMaxScale / 2)) + 2;
    const QPoint middle = centre.toPoint();
    return {middle.x() - half, middle.y() - half, 2 * half, 2 * half};
}

}  // namespace qv::design
