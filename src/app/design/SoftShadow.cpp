#include "app/design/SoftShadow.h"

#include <qdrawutil.h>

#include <QCache>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qv::design {

namespace {
constexpr int kBlurPasses = 3;  // three box blurs come close to a Gaussian
constexpr int kCachedPictures = 16;

// One box blur of the alpha channel along rows (step 1) or columns (step = width).
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool rows) {
    if (radius < 1) return;
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int step = rows ? 1 : width;
    std::vector<float> line(static_cast<std::size_t>(length));
    const float span = static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        const int start = rows ? l * width : l;
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += i >= 0 && i < length ? alpha[static_cast<std::size_t>(start + i * step)] : 0.0f;
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = sum / span;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0) sum -= alpha[static_cast<std::size_t>(start + out * step)];
            if (in < length) sum += alpha[static_cast<std::size_t>(start + in * step)];
        }
        for (int i = 0; i < length; ++i)
            alpha[static_cast<std::size_t>(start + i * step)] = line[static_cast<std::size_t>(i)];
    }
}
}  // namespace

QRectF SoftShadow::bounds(const QRectF& shape) const {
    return shape.translated(offset).adjusted(-blur, -blur, blur, blur);
}

QImage SoftShadow::picture(const QSizeF& size, qreal radius) const {
    const int margin = static_cast<int>(std::ceil(blur));
    const int width = static_cast<int>(std::ceil(size.width())) + 2 * margin;
    const int height = static_cast<int>(std::ceil(size.height())) + 2 * margin;
    QImage shape(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(QPointF(margin, margin), size), radius, radius);
    }
    std::vector<float> alpha(static_cast<std::size_t>(shape.width()) * static_cast<std::size_t>(shape.height()));
    for (int y = 0; y < shape.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < shape.width(); ++x)
            alpha[static_cast<std::size_t>(y * shape.width() + x)] = qAlpha(row[x]) / 255.0f;
    }
    // A blur of radius r spreads about r/2 to each side per pass set.
    const int pass = std::max(0, static_cast<int>(std::lround(blur / kBlurPasses)));
    for (int i = 0; i < kBlurPasses; ++i) {
        boxBlur(alpha, shape.width(), shape.height(), pass, true);
        boxBlur(alpha, shape.width(), shape.height(), pass, false);
    }
    QImage result(shape.size(), QImage::Format_ARGB32_Premultiplied);
    // The colour at each of the 256 coverages, premultiplied once.
    std::array<QRgb, 256> shades{};
    for (int level = 0; level < 256; ++level) {
        const int a = static_cast<int>(std::lround(level / 255.0 * color.alphaF() * 255));
        shades[static_cast<std::size_t>(level)] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
    }
    for (int y = 0; y < shape.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < shape.width(); ++x) {
            const float a = alpha[static_cast<std::size_t>(y * shape.width() + x)];
            row[x] = shades[static_cast<std::size_t>(std::clamp(static_cast<int>(std::lround(a * 255)), 0, 255))];
        }
    }
    return result;
}

void SoftShadow::paint(QPainter& painter, const QRectF& shape, qreal radius) const {
    if (color.alpha() == 0 || shape.isEmpty()) return;
    // One small blurred shape, cut in nine: corners as they are, edges and
    // middle stretched, so that a card that grows needs no new blur.
    const int margin = static_cast<int>(std::ceil(blur));
    const int slice = margin + static_cast<int>(std::ceil(radius + blur));
    const qreal side = 2.0 * (slice - margin) + 1;
    static QCache<QString, QPixmap> pictures(kCachedPictures);
    const QString key = QStringLiteral("r%1 b%2 %3").arg(radius).arg(blur).arg(color.name(QColor::HexArgb));
    QPixmap* made = pictures.object(key);
    if (!made) {
        made = new QPixmap(QPixmap::fromImage(picture(QSizeF(side, side), radius)));
        pictures.insert(key, made);
    }
    const QRectF target = bounds(shape);
    const QMargins cut(slice, slice, slice, slice);
    if (target.width() < 2 * slice || target.height() < 2 * slice) {
        painter.drawPixmap(target, *made, QRectF(made->rect()));
        return;
    }
    qDrawBorderPixmap(&painter, target.toAlignedRect(), cut, *made, made->rect(), cut, QTileRules(Qt::StretchTile));
}

}  // namespace qv::design
