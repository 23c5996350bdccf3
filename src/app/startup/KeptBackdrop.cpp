#include "app/startup/KeptBackdrop.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <cstring>
#include <memory>

#include "app/startup/FirstFrame.h"
#include "core/store/CacheFiles.h"

namespace qv::startup::keptbackdrop {
namespace {
constexpr quint32 kMagic = 0x51564244;  // "QVBD"
// 2: keyed by Qt's version too, its header a Qt data stream.
constexpr quint32 kVersion = 2;
constexpr double kLargestRatio = 8;
// Room for the header: the program's place and the picture's name.
constexpr std::size_t kLargestHeader = 8192;
constexpr std::size_t kPixelsAlign = 16;

struct Start {
    std::string key;
    QString from;
    bool read = false;
    QString keptName;
    QImage kept;
    QString drawnName;
    QImage drawn;
};

Start& start() {
    static Start made;
    return made;
}

bool during(const Start& s) { return !s.key.empty() && startingUp(); }

std::size_t padded(std::size_t size) { return (size + kPixelsAlign - 1) / kPixelsAlign * kPixelsAlign; }

// An opaque picture is drawn by copying its rows; one with alpha by blending them.
QImage::Format keptFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 ? format : QImage::Format_ARGB32_Premultiplied;
}

// The image shows the file's own bytes and holds them as long as it lives
// (a change is made to a copy).
using Holder = std::shared_ptr<const void>;
std::optional<QImage> decodeHeld(std::string_view bytes, Holder holder, const QString& from, const QString& name) {
    const QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0, format = 0;
    QString writtenFrom, writtenName;
    qint32 width = 0, height = 0;
    double ratio = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) return std::nullopt;
    in >> writtenFrom >> writtenName >> format >> width >> height >> ratio;
    if (in.status() != QDataStream::Ok || from.isEmpty() || writtenFrom != from || writtenName != name)
        return std::nullopt;
    const auto imageFormat = QImage::Format(format);
    if (width < 1 || height < 1 || !fits(QSize(width, height)) || !(ratio > 0 && ratio <= kLargestRatio) ||
        keptFormat(imageFormat) != imageFormat)
        return std::nullopt;
    const std::size_t offset = padded(std::size_t(in.device()->pos()));
    if (bytes.size() != offset + std::size_t(width) * std::size_t(height) * 4) return std::nullopt;
    auto* held = new Holder(std::move(holder));
    QImage image(
        reinterpret_cast<const uchar*>(bytes.data() + offset), width, height, qsizetype(width) * 4, imageFormat,
        [](void* info) { delete static_cast<Holder*>(info); }, held);
    if (image.isNull()) {
        delete held;
        return std::nullopt;
    }
    image.setDevicePixelRatio(ratio);  // before it is shared: a shared one would be copied
    return image;
}
}  // namespace

// The program file's size, time and place change with every build and every
// upgrade. The file is the one this code was loaded from, as the loader names
// it (under a tool that runs the program, "/proc/self/exe" is the tool); a
// name without a folder was found on the PATH, and is not looked for here.
QString drawnFrom() {
    Dl_info loaded{};
    const bool named =
        dladdr(reinterpret_cast<void*>(&drawnFrom), &loaded) && loaded.dli_fname && std::strchr(loaded.dli_fname, '/');
    const char* path = named ? loaded.dli_fname : "/proc/self/exe";
    struct stat file {};
    if (stat(path, &file) != 0) return {};
    return QStringLiteral("%1:%2.%3:%4:%5 Qt %6")
        .arg(qulonglong(file.st_size))
        .arg(qlonglong(file.st_mtim.tv_sec))
        .arg(qlonglong(file.st_mtim.tv_nsec))
        .arg(qulonglong(file.st_ino))
        .arg(qulonglong(file.st_dev))
        .arg(QString::fromLatin1(qVersion()));
}

bool fits(const QSize& pixels) {
    return pixels.width() > 0 && pixels.height() > 0 &&
           std::size_t(pixels.width()) * std::size_t(pixels.height()) * 4 + kLargestHeader <= cachefiles::kMostBytes;
}

std::string encode(const QString& from, const QString& name, const QImage& image) {
    const QImage pixels = image.convertToFormat(keptFormat(image.format()));
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << from << name << quint32(pixels.format()) << qint32(pixels.width())
        << qint32(pixels.height()) << pixels.devicePixelRatio();
    std::string bytes(header.constData(), std::size_t(header.size()));
    bytes.resize(padded(bytes.size()), '\0');
    const auto rowBytes = std::size_t(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    return bytes;
}

std::optional<QImage> decode(std::string bytes, const QString& from, const QString& name) {
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    return decodeHeld(*owned, owned, from, name);
}

void keepForNextStart(std::string_view program) {
    auto& s = start();
    if (!s.key.empty() || !startingUp()) return;
    s.key = "backdrop.kept." + std::string(program);
    s.from = drawnFrom();
    afterFirstFrame([] {
        auto& ended = start();
        if (!ended.drawn.isNull() && !ended.from.isEmpty())
            cachefiles::write(ended.key, encode(ended.from, ended.drawnName, ended.drawn));
        ended = Start{};
    });
}

QImage picture(const QString& name, const std::function<QImage()>& draw) {
    auto& s = start();
    if (!during(s)) return draw();
    if (!s.read) {
        // One backdrop a start: the file is read for the first picture asked.
        // Mapped, not read: some 1.6 MB for a window of 1 000 × 700, which
        // the first frame copies to the window once.
        s.read = true;
        if (auto mapped = cachefiles::map(s.key)) {
            auto file = std::make_shared<const paths::MappedFile>(std::move(*mapped));
            if (auto image = decodeHeld(file->bytes(), file, s.from, name)) {
                s.keptName = name;
                s.kept = std::move(*image);
            }
        }
    }
    if (!s.kept.isNull() && s.keptName == name) {
        s.drawn = QImage();  // the file holds what the next start is to show
        return s.kept;
    }
    QImage drawn = draw();
    if (!drawn.isNull() && fits(drawn.size())) {
        s.drawnName = name;
        s.drawn = drawn;
    }
    return drawn;
}

}  // namespace qv::startup::keptbackdrop
