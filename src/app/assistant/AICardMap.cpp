#include "app/assistant/AICardMap.h"

#include <QPainter>
#include <cmath>

#include "app/design/Palette.h"

namespace qv::app::pages::assistant {
namespace {
constexpr int kHeight = 118;
constexpr qreal kLineWidth = 3.5;
constexpr qreal kEndDot = 10;
constexpr qreal kPinDot = 13;
constexpr qreal kRing = 2;
constexpr qreal kPinShadowOpacity = 0.25;
constexpr qreal kShadowRadius = 1.5;
constexpr double kPinSpanMeters = 700;
constexpr double kMetersPerDegree = 111'320;
// The route's frame grows by a fifth on each side, a third above and below,
// and spans at least about 180 m.
constexpr double kMinimumMeters = 180;
constexpr double kSideGrowth = 0.2;
constexpr double kTopGrowth = 0.35;

design::MapMarker dot(const QString& id, geo::Coordinate at, qreal size, QColor fill) {
    design::MapMarker marker;
    marker.id = id;
    marker.at = at;
    marker.size = {size, size};
    marker.fill = fill;
    marker.ringWidth = kRing;
    marker.shadowOpacity = kPinShadowOpacity;
    marker.shadowRadius = kShadowRadius;
    marker.interactive = false;
    return marker;
}
}  // namespace

AICardMap::AICardMap(std::vector<std::vector<geo::Coordinate>> route, std::optional<geo::Coordinate> pin,
                     QWidget* parent)
    : MapView(parent), route_(std::move(route)), pin_(pin) {
    setInteractive(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    std::vector<design::MapPolyline> lines;
    std::vector<design::MapMarker> markers;
    std::size_t points = 0;
    for (std::size_t i = 0; i < route_.size(); ++i) {
        design::MapPolyline line;
        line.id = QStringLiteral("route-%1").arg(i);
        line.points = route_[i];
        line.colors = {design::accent()};
        line.widths = {kLineWidth};
        lines.push_back(std::move(line));
        points += route_[i].size();
    }
    if (!route_.empty() && !route_.front().empty())
        markers.push_back(dot(QStringLiteral("start"), route_.front().front(), kEndDot, design::paletteGreen()));
    if (points >= 2) markers.push_back(dot(QStringLiteral("end"), route_.back().back(), kEndDot, design::paletteRed()));
    if (pin_) markers.push_back(dot(QStringLiteral("pin"), *pin_, kPinDot, design::accent()));
    setPolylines(std::move(lines));
    setMarkers(std::move(markers));
}

QSize AICardMap::sizeHint() const { return {300, kHeight}; }

void AICardMap::resizeEvent(QResizeEvent* event) {
    MapView::resizeEvent(event);
    frame();
}

void AICardMap::frame() {
    if (width() <= 0) return;
    if (pin_) {
        const double lat = kPinSpanMeters / kMetersPerDegree;
        const double lon = lat / std::max(0.01, std::cos(pin_->latitude * M_PI / 180));
        setRegion({*pin_, {lat, lon}});
        return;
    }
    std::vector<geo::Coordinate> all;
    for (const auto& segment : route_) all.insert(all.end(), segment.begin(), segment.end());
    if (all.empty()) return;
    const geo::EdgeInsets padding{kTopGrowth * height(), kSideGrowth * width(), kTopGrowth * height(),
                                  kSideGrowth * width()};
    fitCoordinates(all, padding, kMinimumMeters);
}

void AICardMap::paintEvent(QPaintEvent* event) {
    MapView::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), QColor(design::divider()));
}

}  // namespace qv::app::pages::assistant
