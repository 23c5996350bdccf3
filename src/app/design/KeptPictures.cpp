#include "app/design/KeptPictures.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <QDataStream>
#include <QHash>
#include <QSet>
#include <QThread>
#include <cstring>
#include <string>

#include "app/design/AfterFirstFrame.h"
#include "core/store/CacheFiles.h"

namespace qv::design::keptpictures {
namespace {
constexpr quint32 kMagic = 0x51564b50;  // "QVKP"
constexpr quint32 kVersion = 1;
// Far more than a first frame draws; a longer list is not one written here.
constexpr quint32 kMostPictures = 512;
constexpr int kLargestSide = 1024;
constexpr double kLargestRatio = 8;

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

QByteArray encode(const QString& fingerprint, const std::vector<Picture>& pictures) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << fingerprint << quint32(pictures.size());
    for (const auto& picture : pictures) {
        const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out << picture.key << qint32(image.width()) << qint32(image.height()) << image.devicePixelRatio()
            << QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    }
    return bytes;
}

std::optional<std::vector<Picture>> decode(const QByteArray& bytes, const QString& fingerprint) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0, count = 0;
    QString written;
    in >> magic >> version >> written >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) return std::nullopt;
    if (fingerprint.isEmpty() || written != fingerprint || count > kMostPictures) return std::nullopt;
    std::vector<Picture> pictures;
    pictures.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        Picture picture;
        qint32 width = 0, height = 0;
        double ratio = 0;
        QByteArray pixels;
        in >> picture.key >> width >> height >> ratio >> pixels;
        if (in.status() != QDataStream::Ok) return std::nullopt;
        if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return std::nullopt;
        if (!(ratio > 0 && ratio <= kLargestRatio)) return std::nullopt;
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || pixels.size() != image.sizeInBytes()) return std::nullopt;
        std::memcpy(image.bits(), pixels.constData(), pixels.size());
        image.setDevicePixelRatio(ratio);
        picture.image = std::move(image);
        pictures.push_back(std::move(picture));
    }
    if (!in.atEnd()) return std::nullopt;
    return pictures;
}

void keepForNextStart(std::string_view program) {
    auto& s = start();
    if (s.active) return;
    s.active = true;
    s.thread = QThread::currentThread();
    const QString fingerprint = programFingerprint();
    const std::string key = cacheKey(program);
    if (const auto bytes = cachefiles::read(key)) {
        if (auto pictures = decode(QByteArray::fromStdString(*bytes), fingerprint))
            for (auto& picture : *pictures) s.kept.insert(picture.key, std::move(picture.image));
    }
    afterFirstFrame([key, fingerprint] {
        auto& s = start();
        // Every picture the frame drew came from the list: it stays as it is.
        if (s.drewAfresh && !fingerprint.isEmpty()) {
            const QByteArray bytes = encode(fingerprint, s.drawn);
            cachefiles::write(key, std::string_view(bytes.constData(), std::size_t(bytes.size())));
        }
        s = Start{};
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

}  // namespace qv::design::keptpictures
