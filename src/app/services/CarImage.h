#pragma once
// The server-rendered picture of a car: its loader with the freshness rule,
// the cache files and stamps that the widgets and the alert artwork read too,
// the process-wide memory cache, the trimming of transparent margins and the
// car's outline for hit testing. No widgets here.
//
// Cache file: <cache folder>/car-<VIN>-<size>.png, the answer's bytes as
// sent (readers decode by content); its modification time is the download
// time. Beside it, the same picture trimmed and ready to show (.shot).
// Stamp: "carimg.<VIN>.<size>" in the shared suite, the build stamp that was
// current at the download ("" when there was none).
//
// Threads: `memoryShot` is cheap and safe anywhere; `cachedShot` reads and
// decodes a file and `load` asks the server, so both run on workers only.

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

namespace qv::app {

// A picture ready to show.
struct CarShot {
    QImage image;          // after trimming
    double trimScale = 1;  // trimmed width / received width
    QPainterPath hitPath;  // the car's outline in unit coordinates, origin top left
    // The SHA-256 of the picture it was made from, in hex: what is drawn from
    // the shot (its shadow) is named by it.
    QString pictureId;
};

// The only VINs ever put into a file name or a request: 11 to 17 ASCII
// letters or digits (the readers of the files apply the same rule).
bool isCarImageVin(const QString& vin);

// Largest picture decoded, whatever its header claims: a car picture is
// never near it, and a bigger one would only cost memory.
inline constexpr int kCarImageMaxSide = 8192;
inline constexpr qint64 kCarImageMaxPixels = qint64(4096) * 4096;

// Decodes picture bytes with the size checked from the header first, so a
// hostile or broken answer cannot make a huge allocation. The error text
// says what was wrong ("not a picture", "picture too large (…)").
std::variant<QImage, QString> decodeCarImage(const QByteArray& bytes);

// The picture with its transparent margins cut away (2 pixels kept), its
// trim scale and hit path; unchanged (scale 1) when nothing worth cutting.
CarShot trimCarImage(const QImage& image);

// The outline of the part of the picture inside `unitRect` (unit
// coordinates), in unit coordinates of that part: one rectangle per run of
// covered pixels on a mask 192 pixels wide. Empty for an empty picture.
QPainterPath carHitPathFromImage(const QImage& image, const QRectF& unitRect = QRectF(0, 0, 1, 1));
inline constexpr int kHitMaskWidth = 192;
// The whole picture's mask that outline is drawn from.
QImage carHitMask(const QImage& image);
// The runs of one alpha mask (Format_Alpha8, bytes of 128 or more count).
QPainterPath hitPathFromMask(const QImage& mask);

namespace carimage {

inline constexpr double kFreshSeconds = 604800;  // 7 days

// "car-<VIN>-<size>.png" in the cache folder; creates the folder.
std::filesystem::path cacheFile(const QString& vin, int size);
// "car-<VIN>-<size>.shot" beside it: the picture ready to show (CarShotFile.h).
std::filesystem::path shotFile(const QString& vin, int size);
// "<VIN>.<size>": the member of the picture stamps (prefs::carImageStamp)
QString stampMember(const QString& vin, int size);

// From memory only; never touches a file.
std::optional<CarShot> memoryShot(const QString& vin, int size);
// Memory, else the cache file of any age (decoded, trimmed, remembered).
// None for a bad VIN, a missing or broken file. Worker threads.
std::optional<CarShot> cachedShot(const QString& vin, int size);
// A fresh cache file, else the server, else the best cached picture of any
// age; none when nothing can be had. Worker threads; honours cancellation.
std::optional<CarShot> load(const QString& vin, int size);

// Loads each car's picture one after another, to warm the caches (the
// model's refresh may call this with size 640 for every car it knows).
void warm(const std::vector<QString>& vins, int size);

// Tests: forget every picture kept in memory.
void clearMemoryForTesting();

}  // namespace carimage

}  // namespace qv::app
