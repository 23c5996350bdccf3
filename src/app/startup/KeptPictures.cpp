#include "app/startup/KeptPictures.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <QHash>
#include <QSet>
#include <QThread>
#include <cstring>
#include <string>

#include "app/startup/FirstFrame.h"
#include "app/startup/KeptBytes.h"
#include "app/startup/KeptImages.h"
#include "core/store/CacheFiles.h"

namespace qv::startup::keptpictures {
namespace {
constexpr std::uint32_t kMagic = 0x504b5651;  // "QVKP"
// 2: written with its pixels in place, to be mapped (1 was a Qt data stream).
constexpr std::uint32_t kVersion = 2;
// Far more than a first frame draws; a longer list is not one written here.
constexpr std::uint32_t kMostPictures = 512;
constexpr int kLargestSide = 1024;
constexpr double kLargestRatio = 8;
constexpr std::uint32_t kLongestText = 4096;

struct Start {
    bool active = false;
    QThread* thread = nullptr;
    QHash<QString, QImage> kept;
    std::vector<Picture> drawn;
    QSet<QString> drawnKeys;
    bool drewAfresh = false;
};

Start& start() {
    static Start made;
    return made;
}

bool onStartThread(const Start& s) { return s.active && QThread::currentThread() == s.thread; }

std::string cacheKey(std::string_view program) { return "pictures.kept." + std::string(program); }

// Whether the picture is noted for the next start.
bool record(Start& s, const QString& key, const QImage& image) {
    // What the list may not hold is drawn afresh each time, not kept in a list
    // the next start would refuse whole.
    if (image.width() > kLargestSide || image.height() > kLargestSide) return false;
    if (s.drawnKeys.contains(key)) return true;
    if (s.drawn.size() >= kMostPictures) return false;
    s.drawnKeys.insert(key);
    s.drawn.push_back({key, image});
    return true;
}
}  // namespace

// Its size, time and place change with every build and every upgrade. The
// file is the one this code was loaded from, as the loader names it (under a
// tool that runs the program, "/proc/self/exe" is the tool); a name without a
// folder was found on the PATH, and is not looked for here.
QString programFingerprint() {
    Dl_info loaded{};
    const bool named = dladdr(reinterpret_cast<void*>(&programFingerprint), &loaded) && loaded.dli_fname &&
                       std::strchr(loaded.dli_fname, '/');
    const char* path = named ? loaded.dli_fname : "/proc/self/exe";
    struct stat file {};
    if (stat(path, &file) != 0) return {};
    return QStringLiteral("%1:%2.%3:%4:%5")
        .arg(qulonglong(file.st_size))
        .arg(qlonglong(file.st_mtim.tv_sec))
        .arg(qlonglong(file.st_mtim.tv_nsec))
        .arg(qulonglong(file.st_ino))
        .arg(qulonglong(file.st_dev));
}

std::string encode(const QString& fingerprint, const std::vector<Picture>& pictures) {
    keptbytes::Writer out;
    out.u32(kMagic);
    out.u32(kVersion);
    out.text(fingerprint.toStdString());
    out.u32(std::uint32_t(pictures.size()));
    for (const auto& picture : pictures) {
        const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out.text(picture.key.toStdString());
        out.i32(image.width());
        out.i32(image.height());
        out.f64(image.devicePixelRatio());
        keptimages::writePixels(out, image);
    }
    return out.take();
}

std::optional<std::vector<Picture>> decode(std::string_view bytes, Holder holder, const QString& fingerprint) {
    keptbytes::Reader in(bytes, kLongestText);
    if (in.u32() != kMagic || in.u32() != kVersion) return std::nullopt;
    if (fingerprint.isEmpty() || in.text() != fingerprint.toStdString()) return std::nullopt;
    const std::uint32_t count = in.count(kMostPictures);
    std::vector<Picture> pictures;
    pictures.reserve(count);
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        const std::string key = in.text();
        const std::int32_t width = in.i32();
        const std::int32_t height = in.i32();
        const double ratio = in.f64();
        if (!in.ok() || width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return std::nullopt;
        if (!(ratio > 0 && ratio <= kLargestRatio)) return std::nullopt;
        in.raw(keptimages::padded(in.offset()) - in.offset());
        const std::string_view pixels = in.raw(std::size_t(width) * std::size_t(height) * 4);
        if (!in.ok()) return std::nullopt;
        // The image shows the list's own bytes.
        QImage image = keptimages::heldImage(pixels, width, height, QImage::Format_ARGB32_Premultiplied, ratio, holder);
        if (image.isNull()) return std::nullopt;
        pictures.push_back({QString::fromStdString(key), std::move(image)});
    }
    if (!in.atEnd()) return std::nullopt;
    return pictures;
}

std::optional<std::vector<Picture>> decode(std::string bytes, const QString& fingerprint) {
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    return decode(*owned, owned, fingerprint);
}

void keepForNextStart(std::string_view program) {
    auto& s = start();
    if (s.active) return;
    s.active = true;
    s.thread = QThread::currentThread();
    const QString fingerprint = programFingerprint();
    const std::string key = cacheKey(program);
    if (auto mapped = cachefiles::map(key)) {
        auto held = std::make_shared<const paths::MappedFile>(std::move(*mapped));
        if (auto pictures = decode(held->bytes(), held, fingerprint))
            for (auto& picture : *pictures) s.kept.insert(picture.key, std::move(picture.image));
    }
    afterFirstFrame([key, fingerprint] {
        auto& ended = start();
        // Every picture the frame drew came from the list: it stays as it is.
        if (ended.drewAfresh && !fingerprint.isEmpty()) cachefiles::write(key, encode(fingerprint, ended.drawn));
        ended = Start{};
    });
}

bool keeping() { return onStartThread(start()); }

QImage picture(const QString& key, const std::function<QImage()>& draw) {
    auto& s = start();
    if (!onStartThread(s)) return draw();
    if (const auto found = s.kept.constFind(key); found != s.kept.cend()) {
        record(s, key, *found);
        return *found;
    }
    QImage drawn = draw();
    if (!drawn.isNull()) {
        s.drewAfresh = true;
        // Asked again in this start, it is not drawn again.
        if (record(s, key, drawn)) s.kept.insert(key, drawn);
    }
    return drawn;
}

}  // namespace qv::startup::keptpictures
