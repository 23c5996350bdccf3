#pragma once
// Tiles from a tile server, through the disk cache. The server is an outside
// party: it gets our own User-Agent and nothing else — no cookie, none of the
// app's headers. Transfers go through the core's HTTP transport on a small
// pool of our own, so the main thread never waits for the network.

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QThreadPool>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "app/mapview/TileDiskCache.h"
#include "app/mapview/TileSource.h"

namespace qv::design {

class NetworkTileSource : public TileSource {
    Q_OBJECT
public:
    // `cache` may be null (no disk cache).
    NetworkTileSource(geo::TileTemplate tiles, std::unique_ptr<TileDiskCache> cache, QObject* parent = nullptr);
    // Cancels the transfers and waits for them: no answer outlives the source.
    ~NetworkTileSource() override;

    void request(const geo::TileKey& key) override;

    static QByteArray userAgent();
    static constexpr int kMaxInFlight = 4;  // polite to volunteer-run servers
    static constexpr int kRetryAfterMs = 60'000;

private:
    void startNext();
    void fetch(const geo::TileKey& key);
    void finished(const geo::TileKey& key, const std::optional<std::string>& bytes);
    void answer(const geo::TileKey& key, const QImage& image);

    geo::TileTemplate tiles_;
    std::unique_ptr<TileDiskCache> cache_;
    std::stop_source stop_;
    QThreadPool transfers_;
    QSet<quint64> inFlight_;
    QList<geo::TileKey> waiting_;
    QHash<quint64, QByteArray> staleBytes_;
    QHash<quint64, QElapsedTimer> failedAt_;
};

}  // namespace qv::design
