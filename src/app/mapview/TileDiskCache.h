#pragma once
// Tiles kept on disk between runs, one file per tile under the cache folder,
// a folder per tile server. A tile older than the maximum age is stale: shown
// only when a fresh one can't be had.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

#include "core/geo/Tiles.h"

namespace qv::design {

class TileDiskCache {
public:
    static constexpr std::chrono::seconds kDefaultMaxAge{7 * 24 * 3600};

    explicit TileDiskCache(QString directory, std::chrono::seconds maxAge = kDefaultMaxAge);
    // The folder for a template under the store's cache folder ("tiles/<hash>").
    static QString directoryFor(const geo::TileTemplate& tiles);

    struct Entry {
        QByteArray bytes;
        bool stale = false;
    };
    std::optional<Entry> read(const geo::TileKey& key) const;
    // Atomic: a half-written tile is never read back.
    bool write(const geo::TileKey& key, const QByteArray& bytes) const;
    void remove(const geo::TileKey& key) const;
    // Deletes tiles not written for `age` (stale ones are kept a while for
    // offline use, but the folder must not grow forever). Returns how many.
    int pruneOlderThan(std::chrono::seconds age) const;
    static constexpr std::chrono::seconds kPruneAge{30 * 24 * 3600};

    QString pathFor(const geo::TileKey& key) const;
    const QString& directory() const { return directory_; }

private:
    QString directory_;
    std::chrono::seconds maxAge_;
};

}  // namespace qv::design
