#pragma once
// Tiles from a tile server, through the disk cache. The server is an outside
// party: it gets our own User-Agent and nothing else — its own network
// manager that never stores or sends cookies, none of the app's headers.

#include "app/maps/TileDiskCache.h"
#include "app/maps/TileSource.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace qv::app::maps {

class NetworkTileSource : public TileSource {
    Q_OBJECT
public:
    // `cache` may be null (no disk cache).
    NetworkTileSource(geo::TileTemplate tiles, std::unique_ptr<TileDiskCache> cache, QObject* parent = nullptr);
    ~NetworkTileSource() override;

    void request(const geo::TileKey& key) override;

    static QByteArray userAgent();
    static constexpr int kMaxInFlight = 4;   // polite to volunteer-run servers
    static constexpr int kRetryAfterMs = 60'000;

private:
    void startNext();
    void fetch(const geo::TileKey& key);
    void finished(QNetworkReply* reply, const geo::TileKey& key);
    void answer(const geo::TileKey& key, const QImage& image);

    geo::TileTemplate tiles_;
    std::unique_ptr<TileDiskCache> cache_;
    QNetworkAccessManager* network_;
    QHash<quint64, QNetworkReply*> inFlight_;
    QList<geo::TileKey> waiting_;
    QHash<quint64, QByteArray> staleBytes_;
    QHash<quint64, QElapsedTimer> failedAt_;
};

}  // namespace qv::app::maps
