#include "app/startup/KeptBackdrop.h"

#include <QThread>
#include <memory>

#include "app/startup/FirstFrame.h"
#include "app/startup/KeptBytes.h"
#include "app/startup/KeptImages.h"
#include "app/startup/KeptPictures.h"
#include "core/store/CacheFiles.h"

namespace qv::startup::keptbackdrop {
namespace {
constexpr std::uint32_t kMagic = 0x51564244;  // "QVBD"
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kLongestText = 4096;
constexpr double kLargestRatio = 8;

struct Start {
    bool active = false;
    QThread* thread = nullptr;
    std::string key;
    QString fingerprint;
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

// The bytes before a picture's pixels.
std::size_t headerBytes(const QString& fingerprint, const QString& name) {
    return keptimages::padded(4 + 4 + 4 + std::size_t(fingerprint.toUtf8().size()) + 4 +
                              std::size_t(name.toUtf8().size()) + 4 + 4 + 8);
}

// What a file of ours can hold and the cache reads back.
bool keepable(int width, int height, std::size_t header) {
    return width > 0 && height > 0 && std::size_t(width) * std::size_t(height) * 4 + header <= cachefiles::kMostBytes;
}

// An opaque picture is drawn by copying its rows; one with alpha by blending them.
QImage::Format keptFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 ? format : QImage::Format_ARGB32_Premultiplied;
}
}  // namespace

std::string encode(const QString& fingerprint, const QString& name, const QImage& image) {
    const QImage pixels = image.convertToFormat(keptFormat(image.format()));
    keptbytes::Writer out;
    out.u32(kMagic);
    out.u32(kVersion);
    out.text(fingerprint.toStdString());
    out.text(name.toStdString());
    out.u32(std::uint32_t(pixels.format()));
    out.i32(pixels.width());
    out.i32(pixels.height());
    out.f64(pixels.devicePixelRatio());
    keptimages::writePixels(out, pixels);
    return out.take();
}

namespace {
std::optional<QImage> decodeHeld(std::string_view bytes, keptimages::Holder holder, const QString& fingerprint,
                                 const QString& name) {
    keptbytes::Reader in(bytes, kLongestText);
    if (in.u32() != kMagic || in.u32() != kVersion) return std::nullopt;
    const std::string written = in.text();
    const std::string named = in.text();
    const auto format = QImage::Format(in.u32());
    const std::int32_t width = in.i32();
    const std::int32_t height = in.i32();
    const double ratio = in.f64();
    if (!in.ok() || fingerprint.isEmpty() || written != fingerprint.toStdString() || named != name.toStdString())
        return std::nullopt;
    const std::size_t offset = keptimages::padded(in.offset());
    if (!keepable(width, height, offset) || !(ratio > 0 && ratio <= kLargestRatio) || keptFormat(format) != format)
        return std::nullopt;
    if (bytes.size() != offset + std::size_t(width) * std::size_t(height) * 4) return std::nullopt;
    // The image's rows are the file's own bytes, held as long as it is.
    QImage image = keptimages::heldImage(bytes.substr(offset), width, height, format, ratio, std::move(holder));
    if (image.isNull()) return std::nullopt;
    return image;
}
}  // namespace

std::optional<QImage> decode(std::string bytes, const QString& fingerprint, const QString& name) {
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    return decodeHeld(*owned, owned, fingerprint, name);
}

void keepForNextStart(std::string_view program) {
    auto& s = start();
    if (s.active) return;
    s.active = true;
    s.thread = QThread::currentThread();
    s.key = "backdrop.kept." + std::string(program);
    s.fingerprint = keptpictures::programFingerprint();
    afterFirstFrame([] {
        auto& ended = start();
        if (!ended.drawn.isNull() && !ended.fingerprint.isEmpty())
            cachefiles::write(ended.key, encode(ended.fingerprint, ended.drawnName, ended.drawn));
        ended = Start{};
    });
}

bool fits(const QString& name, const QSize& pixels) {
    return keepable(pixels.width(), pixels.height(), headerBytes(start().fingerprint, name));
}

QImage picture(const QString& name, const std::function<QImage()>& draw) {
    auto& s = start();
    if (!s.active || QThread::currentThread() != s.thread) return draw();
    if (!s.read) {
        // One backdrop a start: the file is read for the first picture asked.
        s.read = true;
        // Mapped, not read: some 1.6 MB for a window of 1 000 × 700, which
        // the first frame copies to the window once.
        if (auto mapped = cachefiles::map(s.key)) {
            auto file = std::make_shared<const paths::MappedFile>(std::move(*mapped));
            if (auto image = decodeHeld(file->bytes(), file, s.fingerprint, name)) {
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
    if (!drawn.isNull() && fits(name, drawn.size())) {
        s.drawnName = name;
        s.drawn = drawn;
    }
    return drawn;
}

}  // namespace qv::startup::keptbackdrop
