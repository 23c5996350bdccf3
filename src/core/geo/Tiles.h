#pragma once
// Raster tiles of the standard web-map scheme: which tiles a view needs, and
// the validated URL template they are fetched from.

#include "core/geo/Camera.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::geo {

struct TileKey {
    int z = 0;
    int x = 0;
    int y = 0;
    auto operator<=>(const TileKey&) const = default;
    std::uint64_t packed() const {
        return (std::uint64_t(z) << 58) | (std::uint64_t(x) << 29) | std::uint64_t(y);
    }
};

inline constexpr int kTilePoints = 256;
inline constexpr int kMaxTileZoom = 19;

// The zoom whose tiles are closest to one tile pixel per device pixel.
int tileZoomFor(double scale, double devicePixelRatio = 1.0, int maxZoom = kMaxTileZoom);

// A tile and the square of the view it covers (the tile's x wrapped into
// the world; tiles north or south of the world are left out).
struct TilePlacement {
    TileKey key;
    double x = 0;
    double y = 0;
    double size = 0;
};
std::vector<TilePlacement> visibleTiles(const Viewport& viewport, int zoom);

// The parent at zoom z − levels and which part of it (a unit square) covers
// the child, for drawing a coarser tile while the finer one loads.
struct TileAncestor {
    TileKey key;
    double u = 0, v = 0, extent = 1;
};
std::optional<TileAncestor> ancestorOf(const TileKey& key, int levels);

// A tile server's address with the placeholders {z}, {x} and {y}: https, or
// http only for a server on this machine; no credentials, no fragment, no
// other placeholder. Tiles are fetched from outside servers, so a template
// that could leak data or fetch from elsewhere is refused.
class TileTemplate {
public:
    // Empty text means "no tiles" and is not an error: nothing, and `error`
    // left empty. Any other refusal fills `error` with why.
    static std::optional<TileTemplate> parse(std::string_view text, std::string* error = nullptr);

    std::string urlFor(const TileKey& key) const;
    const std::string& text() const { return text_; }
    const std::string& host() const { return host_; }

private:
    std::string text_;
    std::string host_;
};

inline constexpr std::string_view kStandardTileTemplate = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr std::string_view kOpenStreetMapAttribution = "© OpenStreetMap contributors";

}  // namespace qv::geo
