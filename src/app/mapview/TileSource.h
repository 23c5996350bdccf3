#pragma once
// Where tile images come from. A source answers every request later, never
// from inside `request`, with exactly one of its two signals, so that views
// can ask freely while painting is elsewhere.

#include <QImage>
#include <QObject>
#include <QString>

#include "core/geo/Tiles.h"

namespace qv::design {

class TileSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void request(const geo::TileKey& key) = 0;
    virtual int maxZoom() const { return geo::kMaxTileZoom; }

signals:
    void tileLoaded(const qv::geo::TileKey& key, const QImage& image);
    void tileFailed(const qv::geo::TileKey& key);
};

// Decodes a tile's bytes; a null image for anything that is not a small
// picture (broken files, other content, absurd dimensions).
QImage decodeTile(const QByteArray& bytes);

// Tiles from a folder laid out as <root>/<z>/<x>/<y>.png: the test fixtures
// and the gallery's pictures.
class DirectoryTileSource : public TileSource {
    Q_OBJECT
public:
    explicit DirectoryTileSource(QString root, QObject* parent = nullptr);
    void request(const geo::TileKey& key) override;
    int requestCount() const { return requests_; }

private:
    QString root_;
    int requests_ = 0;
};

}  // namespace qv::design
