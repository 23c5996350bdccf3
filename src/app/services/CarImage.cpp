#include "app/services/CarImage.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>

#include "app/services/CarShotFile.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/CarImageCalls.h"
#include "core/store/Paths.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"

namespace qv::app {

namespace {

constexpr int kInkAbove = 6;       // trimming: a pixel with more coverage is ink
constexpr int kTrimMargin = 2;     // pixels kept around the ink
constexpr int kHitCoverage = 128;  // hit mask: a pixel this covered belongs to the car
constexpr qint64 kMemoryBytes = qint64(256) << 20;

// The process-wide memory cache of trimmed pictures. QCache is not
// thread-safe by itself, so one lock guards every single read or write.
struct Remembered {
    QImage image;
    double trimScale = 1;
    QPainterPath hitPath;
    QString pictureId;
};

class MemoryCache {
public:
    static MemoryCache& shared() {
        static MemoryCache cache;
        return cache;
    }
    std::optional<CarShot> find(const QString& key) {
        std::lock_guard lock(mutex_);
        const Remembered* found = cache_.object(key);
        if (!found) return std::nullopt;
        return CarShot{found->image, found->trimScale, found->hitPath, found->pictureId};
    }
    void insert(const QString& key, const CarShot& shot) {
        const qint64 cost = std::max<qint64>(1, shot.image.sizeInBytes());
        std::lock_guard lock(mutex_);
        cache_.insert(key, new Remembered{shot.image, shot.trimScale, shot.hitPath, shot.pictureId}, cost);
    }
    void clear() {
        std::lock_guard lock(mutex_);
        cache_.clear();
    }

private:
    MemoryCache() { cache_.setMaxCost(kMemoryBytes); }
    std::mutex mutex_;
    QCache<QString, Remembered> cache_;
};

QString memoryKey(const QString& vin, int size) { return vin + QLatin1Char('-') + QString::number(size); }

QImage alphaMask(const QImage& image) { return image.convertToFormat(QImage::Format_Alpha8); }

std::optional<QByteArray> readWhole(const std::filesystem::path& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    // A file larger than any answer we accept was not written by us.
    if (error || bytes > kMaxCarImageBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    QByteArray data(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    if (!in.read(data.data(), data.size())) return std::nullopt;
    return data;
}

std::string buildStamp() { return prefs::get(prefs::buildStamp); }

bool isFresh(const QString& vin, int size, const std::string& stamp) {
    const auto stored = prefs::get(prefs::member(prefs::carImageStamp, carimage::stampMember(vin, size).toStdString()));
    if (!stored || *stored != stamp) return false;
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(carimage::cacheFile(vin, size), error);
    if (error) return false;
    const double age = std::chrono::duration<double>(std::filesystem::file_time_type::clock::now() - modified).count();
    // A file written "in the future" (the clock was set back since) has no
    // age to trust: it counts as stale, like an old one.
    return age >= 0 && age < carimage::kFreshSeconds;
}

CarShot remember(const QString& vin, int size, const QImage& decoded, const QByteArray& picture) {
    CarShot shot = trimCarImage(decoded);
    shot.pictureId = carimage::pictureIdOf(picture);
    MemoryCache::shared().insert(memoryKey(vin, size), shot);
    return shot;
}

}  // namespace

bool isCarImageVin(const QString& vin) {
    const auto letterOrDigit = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    };
    return vin.size() >= 11 && vin.size() <= 17 && std::all_of(vin.begin(), vin.end(), letterOrDigit);
}

std::variant<QImage, QString> decodeCarImage(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QStringLiteral("no picture data");
    if (bytes.size() > qsizetype(kMaxCarImageBytes)) return QStringLiteral("picture data too large");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return QStringLiteral("not a picture");
    if (size.width() > kCarImageMaxSide || size.height() > kCarImageMaxSide ||
        qint64(size.width()) * size.height() > kCarImageMaxPixels)
        return QStringLiteral("picture too large (%1 × %2)").arg(size.width()).arg(size.height());
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QStringLiteral("not a readable picture: %1").arg(reader.errorString());
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// ---- trimming and outline ------------------------------------------------

CarShot trimCarImage(const QImage& image) {
    const auto untrimmed = [&] { return CarShot{image, 1, carHitPathFromImage(image)}; };
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width < 2 || height < 2) return untrimmed();

    const QImage mask = alphaMask(image);
    if (mask.isNull()) return untrimmed();
    std::vector<int> rowInk(height, 0);
    std::vector<int> columnInk(width, 0);
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (line[x] > kInkAbove) {
                ++rowInk[y];
                ++columnInk[x];
            }
        }
    }
    const int rowThreshold = std::max(2, width / 100);
    const int columnThreshold = std::max(2, height / 100);
    const auto first = [](const std::vector<int>& counts, int threshold) {
        const auto found = std::find_if(counts.begin(), counts.end(), [&](int n) { return n >= threshold; });
        return found == counts.end() ? -1 : int(found - counts.begin());
    };
    const auto last = [](const std::vector<int>& counts, int threshold) {
        const auto found = std::find_if(counts.rbegin(), counts.rend(), [&](int n) { return n >= threshold; });
        return found == counts.rend() ? -1 : int(counts.rend() - found) - 1;
    };
    const int top = first(rowInk, rowThreshold);
    const int left = first(columnInk, columnThreshold);
    if (top < 0 || left < 0) return untrimmed();
    const int bottom = last(rowInk, rowThreshold);
    const int right = last(columnInk, columnThreshold);

    const QRect crop(
        QPoint(std::max(0, left - kTrimMargin), std::max(0, top - kTrimMargin)),
        QPoint(std::min(right + kTrimMargin + 1, width) - 1, std::min(bottom + kTrimMargin + 1, height) - 1));
    if (crop.width() >= width - 1 && crop.height() >= height - 1) return untrimmed();
    QImage cropped = image.copy(crop);
    if (cropped.isNull()) return untrimmed();
    cropped.setDevicePixelRatio(1);
    return CarShot{cropped, double(crop.width()) / width, carHitPathFromImage(cropped)};
}

QPainterPath carHitPathFromImage(const QImage& image, const QRectF& unitRect) {
    if (image.isNull()) return {};
    const QRect pixels = QRectF(unitRect.x() * image.width(), unitRect.y() * image.height(),
                                unitRect.width() * image.width(), unitRect.height() * image.height())
                             .toAlignedRect()
                             .intersected(image.rect());
    if (pixels.isEmpty()) return {};
    return hitPathFromMask(carHitMask(pixels == image.rect() ? image : image.copy(pixels)));
}

QImage carHitMask(const QImage& image) {
    if (image.isNull()) return {};
    const int rows = std::max(1, int(qint64(image.height()) * kHitMaskWidth / image.width()));
    return alphaMask(image.scaled(kHitMaskWidth, rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QPainterPath hitPathFromMask(const QImage& mask) {
    QPainterPath path;
    const int columns = mask.width();
    const int rows = mask.height();
    if (columns <= 0 || rows <= 0 || mask.format() != QImage::Format_Alpha8) return path;
    for (int r = 0; r < rows; ++r) {
        const uchar* line = mask.constScanLine(r);
        int a = 0;
        while (a < columns) {
            if (line[a] < kHitCoverage) {
                ++a;
                continue;
            }
            int b = a;
            while (b < columns && line[b] >= kHitCoverage) ++b;
            path.addRect(QRectF(double(a) / columns, double(r) / rows, double(b - a) / columns, 1.0 / rows));
            a = b;
        }
    }
    return path;
}

// ---- cache and loader ----------------------------------------------------

namespace carimage {

std::filesystem::path cacheFile(const QString& vin, int size) {
    const std::filesystem::path folder = Store::cacheDir();
    paths::ensurePrivateDir(folder);  // a failure shows later as a failed write
    return folder / ("car-" + vin.toStdString() + "-" + std::to_string(size) + ".png");
}

std::filesystem::path shotFile(const QString& vin, int size) { return cacheFile(vin, size).replace_extension(".shot"); }

QString stampMember(const QString& vin, int size) { return vin + QLatin1Char('.') + QString::number(size); }

std::optional<CarShot> memoryShot(const QString& vin, int size) {
    if (!isCarImageVin(vin)) return std::nullopt;
    return MemoryCache::shared().find(memoryKey(vin, size));
}

std::optional<CarShot> cachedShot(const QString& vin, int size) {
    if (!isCarImageVin(vin)) return std::nullopt;
    if (auto remembered = memoryShot(vin, size)) return remembered;
    const auto bytes = readWhole(cacheFile(vin, size));
    if (!bytes) return std::nullopt;
    if (auto ready = readShotFile(shotFile(vin, size), *bytes)) {
        MemoryCache::shared().insert(memoryKey(vin, size), *ready);
        return ready;
    }
    const auto decoded = decodeCarImage(*bytes);
    const QImage* image = std::get_if<QImage>(&decoded);
    if (!image) return std::nullopt;
    CarShot shot = remember(vin, size, *image, *bytes);
    writeShotFile(shotFile(vin, size), *bytes, shot);
    return shot;
}

std::optional<CarShot> load(const QString& vin, int size) {
    if (!isCarImageVin(vin)) return std::nullopt;
    const std::string stamp = buildStamp();
    if (isFresh(vin, size, stamp)) {
        if (auto shot = cachedShot(vin, size)) return shot;
    }
    // Without a session nothing is asked; whatever is cached still shows.
    if (!Store::sessionCookie()) return cachedShot(vin, size);

    std::string bytes;
    try {
        bytes = fetchCarImage(API::main(), vin.toStdString(), size, stamp);
    } catch (const Cancelled&) {
        throwIfCancelled();            // the caller went away: nothing to hand back
        return cachedShot(vin, size);  // the session changed under way
    } catch (const std::exception&) {
        return cachedShot(vin, size);
    }
    const QByteArray data = QByteArray::fromStdString(bytes);
    const auto decoded = decodeCarImage(data);
    const QImage* image = std::get_if<QImage>(&decoded);
    if (!image) return cachedShot(vin, size);

    // The bytes exactly as sent; a failed write only costs a later download.
    paths::writeFileAtomically(cacheFile(vin, size), bytes);
    prefs::set(prefs::member(prefs::carImageStamp, stampMember(vin, size).toStdString()), stamp);
    CarShot shot = remember(vin, size, *image, data);
    writeShotFile(shotFile(vin, size), data, shot);
    return shot;
}

void warm(const std::vector<QString>& vins, int size) {
    for (const QString& vin : vins) {
        throwIfCancelled();
        load(vin, size);
    }
}

void clearMemoryForTesting() { MemoryCache::shared().clear(); }

}  // namespace carimage

}  // namespace qv::app
