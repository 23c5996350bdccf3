#pragma once
// The car's photo for an alert picture: the largest fresh picture the
// car-picture loader keeps in the cache folder ("car-<VIN>-<size>.png") when
// it is wide enough, else the 1400 picture asked of the server within a few
// seconds (and kept there for the next alert, the application and the
// widgets), else the cached one of any width. It is reduced and trimmed to
// the car's outline.

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>

namespace qv::app::notify {

inline constexpr qint64 kArtworkPhotoMaxBytes = 8'000'000;
inline constexpr double kArtworkPhotoFreshSeconds = 604'800;  // 7 days
inline constexpr int kArtworkPhotoMaxSide = 1400;
inline constexpr int kArtworkDownloadSize = 1400;
// A cached picture wider than this needs no download, and only a downloaded
// one wider than this is kept.
inline constexpr int kArtworkPhotoWideEnough = 1099;

// The bytes of the largest cached picture of the car that is 1 byte to 8 MB,
// younger than seven days (or dated ahead) and readable as a picture; none
// for a VIN that is not 11 to 17 letters or digits. Reads only regular files
// of the cache folder, never a link. `nowSeconds`: since 1970 (tests).
std::optional<QByteArray> cachedCarPhoto(const std::string& vin, std::optional<double> nowSeconds = std::nullopt);

// The width the picture's header gives; none for more than 8 MB or without one.
std::optional<int> pixelWidth(const QByteArray& bytes);

// The car's 1400 picture from the server: 5 s without data or to connect, 7 s
// in all, no redirect followed, at most 8 MB, a picture. Asked only of a
// server whose address is https: the session cookie goes with the request,
// and never in the clear for a picture. None when anything fails, or when
// the session or the server changed while it loaded; a picture wider than
// 1099 px is then kept as "car-<VIN>-1400.png". Blocking: worker threads
// (the ambient cancellation holds).
std::optional<QByteArray> downloadArtworkPhoto(const std::string& vin);
// Tests: the certificates the download trusts instead of the system's (a
// local https server's); none: the system's.
void setArtworkDownloadTrustForTesting(std::optional<std::filesystem::path> caFile);

// The photo an alert is drawn with, as the head of this file says; null when
// there is none. Blocking: worker threads.
QImage artworkPhoto(const std::string& vin);

// At most 1400 pixels on its longer side, turned upright, cut to the pixels
// that are not nearly transparent (alpha above 24); null when nothing of the
// picture shows or it cannot be read.
QImage preparePhoto(const QByteArray& bytes);

}  // namespace qv::app::notify
