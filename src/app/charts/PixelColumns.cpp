#include "app/charts/PixelColumns.h"

#include <algorithm>
#include <cmath>

namespace qv::design::charts {

bool crowded(const std::vector<QPointF>& points) {
    if (points.size() < 3) return false;
    const double width = points.back().x() - points.front().x();
    return static_cast<double>(points.size()) > width / 2;
}

std::vector<QLineF> columnSpans(const std::vector<QPointF>& points) {
    std::vector<QLineF> spans;
    spans.reserve(points.size() / 2 + 2);
    std::size_t i = 0;
    while (i < points.size()) {
        const double column = std::floor(points[i].x());
        double low = points[i].y(), high = points[i].y();
        std::size_t j = i;
        for (; j < points.size() && std::floor(points[j].x()) == column; ++j) {
            low = std::min(low, points[j].y());
            high = std::max(high, points[j].y());
        }
        if (!spans.empty()) {
            const QLineF& before = spans.back();
            const double beforeLow = std::min(before.y1(), before.y2()),
                         beforeHigh = std::max(before.y1(), before.y2());
            if (low > beforeHigh) low = beforeHigh;
            if (high < beforeLow) high = beforeLow;
        }
        spans.emplace_back(column + 0.5, low, column + 0.5, high);
        i = j;
    }
    return spans;
}

BandEdges bandColumns(BandEdges edges) {
    if (edges.upper.size() != edges.lower.size() || edges.upper.empty()) return edges;
    const std::vector<QPointF>& upper = edges.upper;
    const std::vector<QPointF>& lower = edges.lower;
    BandEdges columns;
    columns.upper.reserve(static_cast<std::size_t>(upper.back().x() - upper.front().x()) + 2);
    columns.lower.reserve(columns.upper.capacity());
    std::size_t i = 0;
    while (i < upper.size()) {
        const double column = std::floor(upper[i].x());
        double top = upper[i].y(), bottom = lower[i].y();
        std::size_t j = i;
        for (; j < upper.size() && std::floor(upper[j].x()) == column; ++j) {
            top = std::min(top, upper[j].y());
            bottom = std::max(bottom, lower[j].y());
        }
        const bool first = i == 0, last = j == upper.size();
        if (first && last)
            columns.upper.emplace_back(upper.front().x(), top), columns.lower.emplace_back(upper.front().x(), bottom);
        const double x = last ? upper.back().x() : first ? upper.front().x() : column + 0.5;
        columns.upper.emplace_back(x, top);
        columns.lower.emplace_back(x, bottom);
        i = j;
    }
    return columns;
}

QImage bandImage(const BandEdges& edges, const QTransform& toDevice, const QColor& fill, QPoint& origin) {
    const std::size_t count = std::min(edges.upper.size(), edges.lower.size());
    if (count < 2) return {};
    std::vector<QPointF> upper(count), lower(count);
    double top = INFINITY, bottom = -INFINITY;
    for (std::size_t i = 0; i < count; ++i) {
        upper[i] = toDevice.map(edges.upper[i]);
        lower[i] = toDevice.map(edges.lower[i]);
        top = std::min(top, upper[i].y());
        bottom = std::max(bottom, lower[i].y());
    }
    const double left = upper.front().x(), right = upper.back().x();
    if (!(right > left) || !(bottom > top) || !std::isfinite(top) || !std::isfinite(bottom)) return {};
    origin = QPoint(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)));
    const int width = static_cast<int>(std::ceil(right)) - origin.x();
    const int height = static_cast<int>(std::ceil(bottom)) - origin.y();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb colour = fill.rgba();
    const auto pixel = [&](double coverage) {
        const double alpha = qAlpha(colour) * coverage / 255.0;
        return qRgba(int(qRed(colour) * alpha + 0.5), int(qGreen(colour) * alpha + 0.5),
                     int(qBlue(colour) * alpha + 0.5), int(qAlpha(colour) * coverage + 0.5));
    };
    std::size_t segment = 0;
    for (int column = 0; column < width; ++column) {
        const double x0 = origin.x() + column, x1 = x0 + 1;
        const double across = std::min(x1, right) - std::max(x0, left);  // the ends may cover part of a column
        if (across <= 0) continue;
        const double centre = std::clamp(x0 + 0.5, left, right);
        while (segment + 2 < count && upper[segment + 1].x() < centre) ++segment;
        const QPointF &a = upper[segment], &b = upper[segment + 1], &c = lower[segment], &d = lower[segment + 1];
        const double along = b.x() > a.x() ? std::clamp((centre - a.x()) / (b.x() - a.x()), 0.0, 1.0) : 0;
        const double from = a.y() + (b.y() - a.y()) * along - origin.y();
        const double to = c.y() + (d.y() - c.y()) * along - origin.y();
        for (int row = std::max(0, int(std::floor(from))); row < std::min(height, int(std::ceil(to))); ++row) {
            const double down = std::min<double>(row + 1, to) - std::max<double>(row, from);
            if (down > 0) reinterpret_cast<QRgb*>(image.scanLine(row))[column] = pixel(down * across);
        }
    }
    return image;
}

}  // namespace qv::design::charts
