#include "app/mapview/TileSource.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QTimer>

namespace qv::design {

namespace {
constexpr int kLargestTileSide = 1024;  // 512-pixel tiles at 2× are the largest in use
}

QImage decodeTile(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kLargestTileSide || size.height() > kLargestTileSide) return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

DirectoryTileSource::DirectoryTileSource(QString root, QObject* parent) : TileSource(parent), root_(std::move(root)) {}

void DirectoryTileSource::request(const geo::TileKey& key) {
    ++requests_;
    const QString path = QStringLiteral("%1/%2/%3/%4.png").arg(root_).arg(key.z).arg(key.x).arg(key.y);
    QTimer::singleShot(0, this, [this, key, path] {
        QFile file(path);
        const QImage image = file.open(QIODevice::ReadOnly) ? decodeTile(file.read(4 << 20)) : QImage();
        if (image.isNull())
            emit tileFailed(key);
        else
            emit tileLoaded(key, image);
    });
}

}  // namespace qv::design
