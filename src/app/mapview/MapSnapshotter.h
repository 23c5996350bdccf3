#pragma once
// Still pictures of a map region, rendered offscreen with the live view's
// painting. A snapshot waits for the tiles of its region (up to a time-out,
// then draws what it has: the canvas shows where tiles are missing).

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>

#include "app/mapview/MapOverlays.h"
#include "app/mapview/MapSettings.h"
#include "core/geo/Camera.h"

namespace qv::design {

class TileStore;

struct SnapshotOptions {
    geo::CoordinateRegion region;
    QSize size;       // in points
    qreal scale = 1;  // device pixels per point
    bool dark = false;
    MapBase base = MapBase::Standard;
    MapOverlays overlays;
    int timeoutMs = 5000;

    QString cacheKey() const;
};

class MapSnapshotter : public QObject {
    Q_OBJECT
public:
    // `tiles` null: the plain canvas, rendered at once.
    explicit MapSnapshotter(std::shared_ptr<TileStore> tiles, QObject* parent = nullptr);
    ~MapSnapshotter() override;

    // Emits `finished` once, later; starting again abandons the previous run.
    void start(const SnapshotOptions& options);
    void cancel();
    bool running() const { return running_; }

    // Draws now with the tiles in memory.
    static QImage render(const SnapshotOptions& options, TileStore* tiles);
    // Starts, waits in a local event loop and returns the picture (tools and tests).
    static QImage renderAndWait(const SnapshotOptions& options, std::shared_ptr<TileStore> tiles);

signals:
    void finished(const QImage& image, const QString& key);

private:
    void check();
    void finish();

    std::shared_ptr<TileStore> tiles_;
    SnapshotOptions options_;
    std::vector<geo::TileKey> needed_;
    QTimer timeout_;
    QMetaObject::Connection arrivals_;
    bool running_ = false;
};

// The process's map pictures in memory, at most six: the first stored goes
// first, whatever was read since. Nothing is written to disk.
class MapPictureCache {
public:
    static constexpr std::size_t kCapacity = 6;
    static MapPictureCache& shared();

    const QImage* find(const QString& key) const;
    void store(const QString& key, const QImage& image);
    std::size_t size() const { return images_.size(); }
    void clear();

private:
    std::map<QString, QImage> images_;
    std::deque<QString> order_;
};

}  // namespace qv::design
