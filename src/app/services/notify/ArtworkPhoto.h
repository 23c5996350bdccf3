#pragma once
// The car's photo for an alert picture, from the pictures the car-picture
// loader already keeps in the cache folder ("car-<VIN>-<size>.png"): posting
// an alert never waits for the network. The largest fresh, readable one is
// reduced and trimmed to the car's outline.

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>

namespace qv::app::notify {

inline constexpr qint64 kArtworkPhotoMaxBytes = 8'000'000;
inline constexpr double kArtworkPhotoFreshSeconds = 604'800;  // 7 days
inline constexpr int kArtworkPhotoMaxSide = 1400;

// The bytes of the largest cached picture of the car that is 1 byte to 8 MB,
// younger than seven days (or dated ahead) and readable as a picture; none
// for a VIN that is not 11 to 17 letters or digits. Reads only regular files
// of the cache folder, never a link. `nowSeconds`: since 1970 (tests).
std::optional<QByteArray> cachedCarPhoto(const std::string& vin, std::optional<double> nowSeconds = std::nullopt);

// At most 1400 pixels on its longer side, turned upright, cut to the pixels
// that are not nearly transparent (alpha above 24); null when nothing of the
// picture shows or it cannot be read.
QImage preparePhoto(const QByteArray& bytes);

}  // namespace qv::app::notify
