#include "app/services/notify/ArtworkPhoto.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include "app/services/CarImage.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/CarImageCalls.h"
#include "core/store/Paths.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"
#include "core/url/Url.h"

namespace qv::app::notify {
namespace {

constexpr int kVisibleAlpha = 24;

struct Candidate {
    std::filesystem::path path;
    long long size = 0;  // the size in the name; 0 when unreadable
};

// "car-<VIN>-1400" gives 1400; a last piece that is no whole number gives 0.
long long sizeNumber(const std::string& stem) {
    std::string last;
    std::size_t start = 0;
    while (start <= stem.size()) {
        const std::size_t end = std::min(stem.find('-', start), stem.size());
        if (end > start) last = stem.substr(start, end - start);
        start = end + 1;
    }
    long long number = 0;
    const auto [rest, error] = std::from_chars(last.data(), last.data() + last.size(), number);
    return error == std::errc() && rest == last.data() + last.size() ? number : 0;
}

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::optional<QByteArray> readWhole(const std::filesystem::path& path, std::uintmax_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!in.read(bytes.data(), std::streamsize(size)) || in.gcount() != std::streamsize(size)) return std::nullopt;
    return bytes;
}

bool readsAsPicture(const QByteArray& bytes) { return pixelWidth(bytes).value_or(0) > 0; }

std::mutex trustMutex;
std::optional<std::filesystem::path> testTrust;

SessionConfig downloadSession() {
    SessionConfig made = SessionConfig::main();
    made.idleTimeout = std::chrono::seconds(5);
    made.connectTimeout = std::chrono::seconds(5);
    made.totalTimeout = std::chrono::seconds(7);
    made.followRedirects = false;  // a redirect answer arrives as the answer
    made.maxBodyBytes = std::size_t(kArtworkPhotoMaxBytes);
    std::lock_guard lock(trustMutex);
    made.caFile = testTrust;
    return made;
}

bool isHttps(const std::string& address) {
    const auto url = Url::parse(address);
    return url && url->scheme() == "https";
}

}  // namespace

std::optional<QByteArray> cachedCarPhoto(const std::string& vin, std::optional<double> nowSeconds) {
    if (!isCarImageVin(QString::fromStdString(vin))) return std::nullopt;
    const std::string prefix = "car-" + vin + "-";
    std::error_code error;
    std::vector<Candidate> candidates;
    std::filesystem::directory_iterator entry(Store::cacheDir(), error), end;
    for (; !error && entry != end; entry.increment(error)) {
        const auto& path = entry->path();
        if (!path.filename().string().starts_with(prefix) || path.extension() != ".png") continue;
        candidates.push_back({path, sizeNumber(path.stem().string())});
    }
    if (error) return std::nullopt;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.size > b.size; });

    const double now = nowSeconds.value_or(secondsNow());
    for (const Candidate& candidate : candidates) {
        // A link could lead out of the folder: only the folder's own files count.
        const auto status = std::filesystem::symlink_status(candidate.path, error);
        if (error || !std::filesystem::is_regular_file(status)) continue;
        const auto bytes = std::filesystem::file_size(candidate.path, error);
        if (error || bytes < 1 || bytes > std::uintmax_t(kArtworkPhotoMaxBytes)) continue;
        const auto written = std::filesystem::last_write_time(candidate.path, error);
        if (error) continue;
        const double at =
            std::chrono::duration<double>(std::chrono::file_clock::to_sys(written).time_since_epoch()).count();
        if (now - at >= kArtworkPhotoFreshSeconds) continue;
        auto data = readWhole(candidate.path, bytes);
        if (data && readsAsPicture(*data)) return data;
    }
    return std::nullopt;
}

std::optional<int> pixelWidth(const QByteArray& bytes) {
    if (bytes.size() > kArtworkPhotoMaxBytes) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const int width = reader.size().width();
    return width > 0 ? std::optional<int>(width) : std::nullopt;
}

std::optional<QByteArray> downloadArtworkPhoto(const std::string& vin) {
    if (!isCarImageVin(QString::fromStdString(vin))) return std::nullopt;
    const auto cookie = Store::sessionCookie();
    const auto server = Store::serverURL();
    if (!cookie || !server || !isHttps(*server)) return std::nullopt;
    std::string bytes;
    try {
        bytes = fetchCarImage(API(downloadSession()), vin, kArtworkDownloadSize, prefs::get(prefs::buildStamp));
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;  // the alert is drawn with what the cache has
    }
    // Asked for one member on one server: a picture that arrives after a
    // sign-out or a change of server is not theirs to keep.
    if (Store::sessionCookie() != cookie || Store::serverURL() != server) return std::nullopt;
    QByteArray data = QByteArray::fromStdString(bytes);
    const auto width = pixelWidth(data);
    if (!width) return std::nullopt;
    if (*width > kArtworkPhotoWideEnough) {
        // A failed write only costs the next alert a download.
        paths::writeFileAtomically(carimage::cacheFile(QString::fromStdString(vin), kArtworkDownloadSize), bytes);
    }
    return data;
}

void setArtworkDownloadTrustForTesting(std::optional<std::filesystem::path> caFile) {
    std::lock_guard lock(trustMutex);
    testTrust = std::move(caFile);
}

QImage artworkPhoto(const std::string& vin) {
    const auto cached = cachedCarPhoto(vin);
    if (cached && pixelWidth(*cached).value_or(0) > kArtworkPhotoWideEnough) return preparePhoto(*cached);
    if (auto downloaded = downloadArtworkPhoto(vin)) {
        QImage photo = preparePhoto(*downloaded);
        if (!photo.isNull()) return photo;
    }
    return cached ? preparePhoto(*cached) : QImage();
}

QImage preparePhoto(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kArtworkPhotoMaxBytes) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The header is checked before anything is decoded.
    if (!size.isValid() || size.width() > kCarImageMaxSide || size.height() > kCarImageMaxSide ||
        qint64(size.width()) * size.height() > kCarImageMaxPixels)
        return {};
    if (std::max(size.width(), size.height()) > kArtworkPhotoMaxSide)
        reader.setScaledSize(size.scaled(kArtworkPhotoMaxSide, kArtworkPhotoMaxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (!image.hasAlphaChannel()) return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) <= kVisibleAlpha) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (left >= right || top >= bottom) return {};
    return image.copy(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace qv::app::notify
