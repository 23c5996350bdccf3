#pragma once
// Where the map's tiles come from and which base map the member chose. The
// templates live in the application's own suite: "map.tileTemplate" (absent:
// OpenStreetMap's standard tiles; empty: no tiles, a plain canvas) and
// "map.imageryTemplate" (absent or empty: no satellite imagery, and the style
// switch offers only the map). "ts_map_style" is "map" or "satellite".

#include <QObject>
#include <QString>
#include <optional>

#include "core/geo/Tiles.h"

namespace qv::design {

enum class MapBase { Standard, Satellite };

class MapSettings : public QObject {
    Q_OBJECT
public:
    static MapSettings& shared();

    // The template for a base; nothing when none is set or the stored text is
    // not a valid template (that case is logged, the map shows its canvas).
    std::optional<geo::TileTemplate> tileTemplate(MapBase base) const;
    // The text shown on the map over tiles of that base.
    QString attribution(MapBase base) const;
    bool offersSatellite() const { return tileTemplate(MapBase::Satellite).has_value(); }

    // "map" or "satellite"; anything else stored reads as "map".
    QString style() const;
    void setStyle(const QString& style);
    // The base to draw: satellite only while imagery is configured.
    MapBase base() const;

    // Stores a template after checking it; returns the reason for a refusal
    // (then nothing is stored). An empty text turns the tiles off.
    QString setTileTemplate(MapBase base, const QString& text);

signals:
    void styleChanged();
    void tilesChanged();

private:
    using QObject::QObject;
};

QString styleName(MapBase base);

}  // namespace qv::design
