#include "app/mapview/MapSettings.h"

#include <QLoggingCategory>

#include "core/store/Store.h"

namespace qv::design {

namespace {
Q_LOGGING_CATEGORY(lcMaps, "quorvel.maps")

const char* templateKey(MapBase base) {
    return base == MapBase::Standard ? MapSettings::kTileTemplateKey : MapSettings::kImageryTemplateKey;
}
}  // namespace

QString styleName(MapBase base) {
    return base == MapBase::Satellite ? QStringLiteral("satellite") : QStringLiteral("map");
}

MapSettings& MapSettings::shared() {
    static MapSettings* settings = new MapSettings();
    return *settings;
}

std::optional<geo::TileTemplate> MapSettings::tileTemplate(MapBase base) const {
    const std::optional<std::string> stored = Store::standard().string(templateKey(base));
    if (!stored) {
        if (base == MapBase::Standard && !Store::standard().contains(kTileTemplateKey))
            return geo::TileTemplate::parse(geo::kStandardTileTemplate);
        return std::nullopt;
    }
    std::string error;
    std::optional<geo::TileTemplate> parsed = geo::TileTemplate::parse(*stored, &error);
    if (!parsed && !error.empty())
        qCWarning(lcMaps) << "ignoring the tile template in" << templateKey(base) << ":" << error.c_str();
    return parsed;
}

QString MapSettings::attribution(MapBase base) const {
    const char* key = base == MapBase::Standard ? kTileAttributionKey : kImageryAttributionKey;
    if (const auto text = Store::standard().string(key)) return QString::fromStdString(*text);
    const auto tiles = tileTemplate(base);
    if (!tiles) return {};
    const std::string& host = tiles->host();
    const bool osm = host == "openstreetmap.org" ||
                     (host.size() > 18 && host.compare(host.size() - 18, 18, ".openstreetmap.org") == 0);
    return osm ? QString::fromUtf8(geo::kOpenStreetMapAttribution.data(), int(geo::kOpenStreetMapAttribution.size()))
               : QString();
}

QString MapSettings::style() const {
    const auto stored = Store::standard().string(kStyleKey);
    return stored && *stored == "satellite" ? QStringLiteral("satellite") : QStringLiteral("map");
}

void MapSettings::setStyle(const QString& style) {
    const QString normal = style == QLatin1String("satellite") ? style : QStringLiteral("map");
    if (normal == this->style() && Store::standard().contains(kStyleKey)) return;
    Store::standard().set(kStyleKey, Json(normal.toStdString()));
    emit styleChanged();
}

MapBase MapSettings::base() const {
    return style() == QLatin1String("satellite") && offersSatellite() ? MapBase::Satellite : MapBase::Standard;
}

QString MapSettings::setTileTemplate(MapBase base, const QString& text) {
    std::string error;
    const std::string utf8 = text.toStdString();
    if (!utf8.empty() && !geo::TileTemplate::parse(utf8, &error)) return QString::fromStdString(error);
    Store::standard().set(templateKey(base), Json(utf8));
    emit tilesChanged();
    return {};
}

}  // namespace qv::design
