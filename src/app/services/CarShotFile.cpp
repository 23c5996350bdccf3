#include "app/services/CarShotFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <fstream>

#include "core/store/Paths.h"

namespace qv::app::carimage {

namespace {

//   magic, version | picture length, SHA-256 | trim scale | width, height
//   | mask width, mask height | the image's rows (premultiplied ARGB32)
//   | the mask's rows (one byte a pixel)
constexpr quint32 kMagic = 0x51565348;  // "QVSH"
constexpr quint32 kVersion = 1;
constexpr int kDigestBytes = 32;
constexpr qint64 kHeaderBytes = 4 + 4 + 8 + kDigestBytes + 8 + 4 * 4;

QByteArray digest(const QByteArray& picture) { return QCryptographicHash::hash(picture, QCryptographicHash::Sha256); }

struct Header {
    qint64 pictureLength = 0;
    QByteArray pictureDigest;
    double trimScale = 1;
    qint32 width = 0;
    qint32 height = 0;
    qint32 maskWidth = 0;
    qint32 maskHeight = 0;

    qint64 imageBytes() const { return qint64(width) * height * 4; }
    qint64 maskBytes() const { return qint64(maskWidth) * maskHeight; }
    // What a file of ours can hold: the decoder's limits, a mask as wide as
    // the outline's, a scale that trimming gives.
    bool plausible() const {
        return width > 0 && height > 0 && width <= kCarImageMaxSide && height <= kCarImageMaxSide &&
               qint64(width) * height <= kCarImageMaxPixels && maskWidth >= 0 && maskWidth <= kHitMaskWidth &&
               maskHeight >= 0 && maskHeight <= kCarImageMaxSide && trimScale > 0 && trimScale <= 1;
    }
};

QByteArray headerBytes(const Header& header) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << kMagic << kVersion << header.pictureLength;
    out.writeRawData(header.pictureDigest.constData(), kDigestBytes);
    out << header.trimScale << header.width << header.height << header.maskWidth << header.maskHeight;
    return bytes;
}

std::optional<Header> parseHeader(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 magic = 0;
    quint32 version = 0;
    Header header;
    in >> magic >> version >> header.pictureLength;
    header.pictureDigest.resize(kDigestBytes);
    if (in.readRawData(header.pictureDigest.data(), kDigestBytes) != kDigestBytes) return std::nullopt;
    in >> header.trimScale >> header.width >> header.height >> header.maskWidth >> header.maskHeight;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) return std::nullopt;
    return header;
}

bool readRows(std::ifstream& in, QImage& image, int rowBytes) {
    for (int y = 0; y < image.height(); ++y)
        if (!in.read(reinterpret_cast<char*>(image.scanLine(y)), rowBytes)) return false;
    return true;
}

void appendRows(QByteArray& bytes, const QImage& image, int rowBytes) {
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
}

}  // namespace

QString pictureIdOf(const QByteArray& picture) { return QString::fromLatin1(digest(picture).toHex()); }

std::optional<CarShot> readShotFile(const std::filesystem::path& file, const QByteArray& picture) {
    std::error_code error;
    const auto length = std::filesystem::file_size(file, error);
    if (error || length < std::uintmax_t(kHeaderBytes)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    QByteArray head(kHeaderBytes, Qt::Uninitialized);
    if (!in || !in.read(head.data(), head.size())) return std::nullopt;
    const auto header = parseHeader(head);
    if (!header || !header->plausible()) return std::nullopt;
    if (length != std::uintmax_t(kHeaderBytes + header->imageBytes() + header->maskBytes())) return std::nullopt;
    if (header->pictureLength != picture.size() || header->pictureDigest != digest(picture)) return std::nullopt;

    QImage image(header->width, header->height, QImage::Format_ARGB32_Premultiplied);
    QImage mask(header->maskWidth, header->maskHeight, QImage::Format_Alpha8);
    if (image.isNull() || !readRows(in, image, header->width * 4)) return std::nullopt;
    if (header->maskBytes() > 0 && (mask.isNull() || !readRows(in, mask, header->maskWidth))) return std::nullopt;
    return CarShot{image, header->trimScale, header->maskBytes() > 0 ? hitPathFromMask(mask) : QPainterPath(),
                   QString::fromLatin1(header->pictureDigest.toHex())};
}

void writeShotFile(const std::filesystem::path& file, const QByteArray& picture, const CarShot& shot) {
    if (shot.image.isNull()) return;
    const QImage image = shot.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage mask = carHitMask(image);
    Header header{picture.size(), digest(picture), shot.trimScale, image.width(),
                  image.height(), mask.width(),    mask.height()};
    if (!header.plausible()) return;
    QByteArray bytes = headerBytes(header);
    bytes.reserve(kHeaderBytes + header.imageBytes() + header.maskBytes());
    appendRows(bytes, image, image.width() * 4);
    appendRows(bytes, mask, mask.width());
    paths::writeFileAtomically(file, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace qv::app::carimage
