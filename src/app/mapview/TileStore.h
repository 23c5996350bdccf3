#pragma once
// Decoded tiles in memory, shared by every map of one base, and the requests
// for the ones missing. Views ask for what they need while painting and are
// told when something arrived; a failed tile is not asked for again by this
// store (the source decides when to retry), so the canvas shows instead.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <memory>
#include <vector>

#include "app/mapview/MapSettings.h"
#include "app/mapview/TileSource.h"

namespace qv::design {

class TileStore : public QObject {
    Q_OBJECT
public:
    TileStore(TileSource* source, QString attribution, QObject* parent = nullptr);  // takes the source

    const QImage* tile(const geo::TileKey& key) const;
    // Asks for the missing keys; for a key that failed, its coarser
    // ancestors (up to kFallbackLevels up), which stand in for it.
    void want(const std::vector<geo::TileKey>& keys);
    static constexpr int kFallbackLevels = 4;
    // Every key has an image, or failed and its stand-ins have answered.
    bool settled(const std::vector<geo::TileKey>& keys) const;

    const QString& attribution() const { return attribution_; }
    int maxZoom() const { return source_->maxZoom(); }
    // Grows with every arrival: views key their cached tile layer on it.
    quint64 generation() const { return generation_; }

    // The shared store of the configured server for a base; null when the
    // base has no tiles. Rebuilt when the templates change.
    static std::shared_ptr<TileStore> forBase(MapBase base);

signals:
    void tileArrived();

private:
    void request(const geo::TileKey& key, int depth = 0);
    bool settled(const geo::TileKey& key, int depth) const;

    TileSource* source_;
    QString attribution_;
    QCache<quint64, QImage> images_;
    QHash<quint64, int> pending_;  // how many levels above the tile first wanted
    QSet<quint64> failed_;
    quint64 generation_ = 0;
};

}  // namespace qv::design
