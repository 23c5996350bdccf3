#include "app/mapview/MapSettings.h"

#include <QLoggingCategory>

#include "core/store/Preferences.h"

namespace qv::design {

namespace {
Q_LOGGING_CATEGORY(lcMaps, "quorvel.maps")

const prefs::Key<prefs::Text>& templateKey(MapBase base) {
    return base == MapBase::Standard ? prefs::mapTileTemplate : prefs::mapImageryTemplate;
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
    const std::optional<std::string> stored = prefs::get(templateKey(base));
    if (!stored) {
        if (base == MapBase::Standard && !prefs::has(prefs::mapTileTemplate))
            return geo::TileTemplate::parse(geo::kStandardTileTemplate);
        return std::nullopt;
    }
    std::string error;
    std::optional<geo::TileTemplate> parsed = geo::TileTemplate::parse(*stored, &error);
    if (!parsed && !error.empty())
        qCWarning(lcMaps) << "ignoring the tile template in" << templateKey(base).name.data() << ":" << error.c_str();
    return parsed;
}

QString MapSettings::attribution(MapBase base) const {
    const auto& key = base == MapBase::Standard ? prefs::mapTileAttribution : prefs::mapImageryAttribution;
    if (const auto text = prefs::get(key)) return QString::fromStdString(*text);
    const auto tiles = tileTemplate(base);
    if (!tiles) return {};
    const std::string& host = tiles->host();
    const bool osm = host == "openstreetmap.org" ||
                     (host.size() > 18 && host.compare(host.size() - 18, 18, ".openstreetmap.org") == 0);
    return osm ? QString::fromUtf8(geo::kOpenStreetMapAttribution.data(), int(geo::kOpenStreetMapAttribution.size()))
               : QString();
}

QString MapSettings::style() const {
    const auto stored = prefs::get(prefs::mapStyle);
    return stored && *stored == "satellite" ? QStringLiteral("satellite") : QStringLiteral("map");
}

void MapSettings::setStyle(const QString& style) {
    const QString normal = style == QLatin1String("satellite") ? style : QStringLiteral("map");
    if (normal == this->style() && prefs::has(prefs::mapStyle)) return;
    prefs::set(prefs::mapStyle, normal.toStdString());
    emit styleChanged();
}

MapBase MapSettings::base() const {
    return style() == QLatin1String("satellite") && offersSatellite() ? MapBase::Satellite : MapBase::Standard;
}

QString MapSettings::setTileTemplate(MapBase base, const QString& text) {
    std::string error;
    const std::string utf8 = text.toStdString();
    if (!utf8.empty() && !geo::TileTemplate::parse(utf8, &error)) return QString::fromStdString(error);
    prefs::set(templateKey(base), utf8);
    emit tilesChanged();
    return {};
}

}  // namespace qv::design
