#include "app/design/ArtworkPainter.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <charconv>

#include "app/design/ArtworkType.h"

namespace qv::design {
namespace {

constexpr qreal kCategorySize = 22;
constexpr qreal kNameSize = 56;
constexpr qreal kHeadingSize = 46;
constexpr qreal kDetailSize = 28;
constexpr qreal kValueSize = 56;
constexpr qreal kLabelSize = 21;
constexpr qreal kLineSpacing = 1.23;
constexpr double kYear3000Ms = 32503680000000.0;

QColor withAlpha(QColor colour, qreal alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

enum class Align { left, right, centre };

// One line in its box, shrunk (to no less than 0.58 of its size) and then cut
// with "…" when it does not fit.
void oneLine(QPainter& p, const QString& text, const QRectF& box, ArtworkType type, const QColor& colour, Align align) {
    const qreal width = type.advance(text);
    if (width > box.width()) type = type.resized(artworkShrunkSize(type.pixels(), box.width(), width));
    const QString shown = type.elided(text, box.width());
    const qreal lineWidth = type.advance(shown);
    qreal x = box.left();
    if (align == Align::right) x += std::max(box.width() - lineWidth, 0.0);
    if (align == Align::centre) x += std::max((box.width() - lineWidth) / 2, 0.0);
    p.save();
    p.setClipRect(box);
    p.setPen(colour);
    type.draw(p, QPointF(x, box.top() + type.ascent()), shown);
    p.restore();
}

// At most two centred lines; the second takes the rest and ends in "…".
void twoLines(QPainter& p, const QString& text, const QRectF& box, const ArtworkType& type, const QColor& colour) {
    if (text.isEmpty()) return;
    const int split = std::max(type.firstLineLength(text, box.width()), 1);
    const QString lines[2] = {text.left(split).trimmed(), type.elided(text.mid(split).trimmed(), box.width())};
    p.save();
    p.setClipRect(box);
    p.setPen(colour);
    for (int i = 0; i < 2; ++i) {
        if (lines[i].isEmpty()) continue;
        const qreal x = box.left() + std::max((box.width() - type.advance(lines[i])) / 2, 0.0);
        type.draw(p, QPointF(x, box.top() + type.ascent() + i * type.pixels() * kLineSpacing), lines[i]);
    }
    p.restore();
}

}  // namespace

qreal artworkShrunkSize(qreal size, qreal boxWidth, qreal textWidth) {
    return std::max(boxWidth * size / textWidth * 0.9, 0.58 * size);
}

// The whole figure before the "%" as a decimal, "," read as "."; nothing
// around it, so "76 %" or "+76%" draw no bar.
std::optional<double> artworkBatteryPercent(const ArtworkMetric& metric) {
    if (metric.label != "Battery" || metric.value.empty() || metric.value.back() != '%') return std::nullopt;
    std::string figure = metric.value.substr(0, metric.value.size() - 1);
    std::replace(figure.begin(), figure.end(), ',', '.');
    double value = 0;
    const char* end = figure.data() + figure.size();
    const auto [rest, error] = std::from_chars(figure.data(), end, value, std::chars_format::fixed);
    if (figure.empty() || error != std::errc() || rest != end || !(value >= 0 && value <= 100)) return std::nullopt;
    return value;
}

ArtworkPalette artworkPalette(const std::string& theme) {
    if (theme == "space")
        return {QColor(0x08, 0x0e, 0x1c), QColor(0x10, 0x1b, 0x2f), QColor(0xed, 0xf4, 0xff),
                QColor(0x9a, 0xad, 0xc7), QColor(0x24, 0x36, 0x53), QColor(0x72, 0xdd, 0xf7)};
    if (theme == "dark")
        return {QColor(0x0a, 0x0a, 0x0a), QColor(0x15, 0x15, 0x14), QColor(0xfa, 0xfa, 0xf8),
                QColor(0xb9, 0xb7, 0xae), QColor(0x29, 0x28, 0x26), QColor(0x4a, 0x91, 0xe8)};
    if (theme == "light")
        return {QColor(0xf6, 0xf6, 0xf3), QColor(0xff, 0xff, 0xff), QColor(0x0a, 0x0a, 0x09),
                QColor(0x3d, 0x3c, 0x38), QColor(0xe2, 0xe1, 0xda), QColor(0x2a, 0x78, 0xd6)};
    return {QColor(0xf2, 0xee, 0xe3), QColor(0xfb, 0xf8, 0xf0), QColor(0x14, 0x14, 0x14),
            QColor(0x6e, 0x6a, 0x61), QColor(0xdd, 0xd7, 0xc8), QColor(0xf2, 0x76, 0x1b)};
}

int artworkHeight(bool photo, const ArtworkCard& card) {
    return 118 + (photo ? 598 : 196) + (card.detail.empty() ? 14 : 96) + (card.metrics.empty() ? 22 : 228);
}

QImage renderArtwork(const QImage& photo, const ArtworkCard& card, const std::string& theme) {
    if (!card.eligible) return {};
    const bool hasPhoto = !photo.isNull();
    const int height = artworkHeight(hasPhoto, card);
    QImage image(kArtworkWidth, height, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return {};
    const ArtworkPalette palette = artworkPalette(theme);
    const bool art = theme != "space" && theme != "dark" && theme != "light";
    image.fill(palette.background);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    if (hasPhoto && !art) {
        QRadialGradient glow(QPointF(600, 408), 600);
        glow.setColorAt(0, withAlpha(palette.accent, theme == "space" ? 0.12 : 0.06));
        glow.setColorAt(1, withAlpha(palette.accent, 0));
        p.fillRect(image.rect(), glow);
    }
    p.setPen(QPen(palette.line, 1));
    p.setBrush(Qt::NoBrush);
    const qreal frameRadius = art ? 18 : 30;
    p.drawRoundedRect(QRectF(24, 24, 1152, height - 48), frameRadius, frameRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.accent);
    p.drawRoundedRect(QRectF(64, 65, 30, 3), 1.5, 1.5);

    oneLine(p, QString::fromStdString(card.category).toUpper(), QRectF(110, 48, 530, 36),
            ArtworkType(theme, "QVOxanium-Medium", kCategorySize, QFont::Medium), palette.secondaryText, Align::left);
    if (card.timestamp && *card.timestamp > 0 && *card.timestamp < kYear3000Ms) {
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(qint64(*card.timestamp));
        oneLine(p, QLocale().toString(when, QStringLiteral("d MMM \u00b7 HH:mm")), QRectF(796, 48, 340, 36),
                ArtworkType(theme, "QVOxanium-Regular", kCategorySize, QFont::Normal), palette.secondaryText,
                Align::right);
    }
    QString name = QString::fromStdString(card.carName);
    if (name.isEmpty()) name = hasPhoto ? QStringLiteral("Your car") : QStringLiteral("Quorvel");
    oneLine(p, name, QRectF(90, 110, 1020, 78), ArtworkType(theme, "QVOrbit-SemiBold", kNameSize, QFont::DemiBold),
            palette.text, Align::centre);

    const int photoRoom = hasPhoto ? 598 : 196;
    if (hasPhoto) {
        p.setPen(QPen(withAlpha(palette.line, 0.7), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(180, 486, 840, 78));
        if (!art) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(palette.text, 0.035));
            p.drawEllipse(QRectF(238, 504, 724, 48));
        }
        const qreal scale = std::min(348.0 / photo.height(), 910.0 / photo.width());
        const QSizeF size(photo.width() * scale, photo.height() * scale);
        p.drawImage(QRectF(QPointF(600 - size.width() / 2, 388 - size.height() / 2), size), photo);
    }
    twoLines(p, QString::fromStdString(card.heading), QRectF(76, photoRoom, 1048, 116),
             ArtworkType(theme, "QVOxanium-SemiBold", kHeadingSize, QFont::DemiBold), palette.text);
    const int detailRoom = card.detail.empty() ? 14 : 96;
    if (!card.detail.empty())
        twoLines(p, QString::fromStdString(card.detail), QRectF(86, 118 + photoRoom, 1028, 78),
                 ArtworkType(theme, "QVOxanium-Regular", kDetailSize, QFont::Normal), palette.secondaryText);

    const int count = int(std::min<std::size_t>(card.metrics.size(), 3));
    if (count > 0) {
        const qreal row = count == 1 ? 740 : 1072;
        const qreal tileWidth = (row - (count - 1) * 16) / count;
        const qreal top = 118 + photoRoom + detailRoom;
        const qreal radius = art ? 14 : 20;
        for (int i = 0; i < count; ++i) {
            const ArtworkMetric& metric = card.metrics[std::size_t(i)];
            const qreal x = (kArtworkWidth - row) / 2 + i * (tileWidth + 16);
            p.setBrush(palette.tile);
            p.setPen(QPen(withAlpha(palette.line, 0.8), 1));
            p.drawRoundedRect(QRectF(x, top, tileWidth, 184), radius, radius);
            oneLine(p, QString::fromStdString(metric.value), QRectF(x + 20, top + 32, tileWidth - 40, 72),
                    ArtworkType(theme, "QVOxanium-SemiBold", kValueSize, QFont::DemiBold), palette.accent,
                    Align::centre);
            oneLine(p, QString::fromStdString(metric.label).toUpper(), QRectF(x + 20, top + 119, tileWidth - 40, 34),
                    ArtworkType(theme, "QVOxanium-Medium", kLabelSize, QFont::Medium), palette.secondaryText,
                    Align::centre);
            if (auto percent = artworkBatteryPercent(metric)) {
                const QRectF track(x + 24, top + 165, tileWidth - 48, 4);
                p.setPen(Qt::NoPen);
                p.setBrush(palette.line);
                p.drawRoundedRect(track, 2, 2);
                if (*percent > 0) {
                    p.setBrush(palette.accent);
                    p.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * *percent / 100, 4)), 2, 2);
                }
            }
        }
    }
    return image;
}

}  // namespace qv::design
