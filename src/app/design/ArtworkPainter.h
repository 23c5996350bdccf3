#pragma once
// The picture attached to an alert notification: a 1200 px wide card with the
// alert's category and time, the car's name and photo, the heading, a detail
// line and up to three metric tiles, in the four artwork themes.

#include <QImage>
#include <optional>
#include <string>
#include <vector>

namespace qv::design {

struct ArtworkMetric {
    std::string label;
    std::string value;
    bool operator==(const ArtworkMetric&) const = default;
};

struct ArtworkCard {
    std::string carName;
    std::string heading;
    std::string category;
    std::string detail;
    std::vector<ArtworkMetric> metrics;  // at most three
    bool eligible = false;               // false: no picture
    std::optional<double> timestamp;     // ms since 1970

    bool operator==(const ArtworkCard&) const = default;
};

struct ArtworkPalette {
    QColor background, tile, text, secondaryText, line, accent;
};

inline constexpr int kArtworkWidth = 1200;

// "space", "dark", "light"; "art" and anything else: the art palette.
ArtworkPalette artworkPalette(const std::string& theme);

// The picture's height: a photo, a detail line and tiles each add room.
int artworkHeight(bool photo, const ArtworkCard& card);

// The fill of a "Battery" tile's bar: its value "76%" or "76,5%" read as a
// percentage from 0 to 100; none for any other label or text.
std::optional<double> artworkBatteryPercent(const ArtworkMetric& metric);

// The size a one-line text of `size` pixels takes when it is `textWidth`
// wide in a box of `boxWidth`: nine tenths of a fit, at least 0.58 of it.
qreal artworkShrunkSize(qreal size, qreal boxWidth, qreal textWidth);

// Null when the card is not eligible. `photo` may be null.
QImage renderArtwork(const QImage& photo, const ArtworkCard& card, const std::string& theme);

}  // namespace qv::design
