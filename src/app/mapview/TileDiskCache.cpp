#include "app/mapview/TileDiskCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/store/Store.h"

namespace qv::design {

namespace {
constexpr qint64 kLargestCachedTileBytes = 4 << 20;
}

TileDiskCache::TileDiskCache(QString directory, std::chrono::seconds maxAge)
    : directory_(std::move(directory)), maxAge_(maxAge) {}

QString TileDiskCache::directoryFor(const geo::TileTemplate& tiles) {
    // The address itself may hold an access key: the folder name is a hash.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(tiles.text()), QCryptographicHash::Sha256).toHex().left(16);
    const QString root = QString::fromStdString(Store::cacheDir().string());
    return root + QStringLiteral("/tiles/") + QString::fromLatin1(hash);
}

QString TileDiskCache::pathFor(const geo::TileKey& key) const {
    return QStringLiteral("%1/%2/%3/%4.tile").arg(directory_).arg(key.z).arg(key.x).arg(key.y);
}

std::optional<TileDiskCache::Entry> TileDiskCache::read(const geo::TileKey& key) const {
    QFile file(pathFor(key));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() <= 0 || file.size() > kLargestCachedTileBytes) return std::nullopt;
    Entry entry;
    entry.bytes = file.readAll();
    const QDateTime modified = QFileInfo(file).lastModified();
    const qint64 age = modified.secsTo(QDateTime::currentDateTime());
    entry.stale = age > qint64(maxAge_.count()) || age < -3600;  // a file from the future: the clock was off
    return entry;
}

bool TileDiskCache::write(const geo::TileKey& key, const QByteArray& bytes) const {
    const QString path = pathFor(key);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

void TileDiskCache::remove(const geo::TileKey& key) const { QFile::remove(pathFor(key)); }

int TileDiskCache::pruneOlderThan(std::chrono::seconds age) const {
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-qint64(age.count()));
    int removed = 0;
    QDirIterator it(directory_, {QStringLiteral("*.tile")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().lastModified() < cutoff && QFile::remove(it.filePath())) ++removed;
    }
    return removed;
}

}  // namespace qv::design
