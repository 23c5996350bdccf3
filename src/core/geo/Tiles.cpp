#include "core/geo/Tiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/text/Ascii.h"

namespace qv::geo {

int tileZoomFor(double scale, double devicePixelRatio, int maxZoom) {
    if (!(scale > 0) || !(devicePixelRatio > 0)) return 0;
    // Slightly favour the finer zoom so that text on tiles stays readable.
    const double zoom = std::log2(kWorldSize * devicePixelRatio / (kTilePoints * scale));
    return std::clamp(int(std::floor(zoom + 0.6)), 0, maxZoom);
}

std::vector<TilePlacement> visibleTiles(const Viewport& viewport, int zoom) {
    std::vector<TilePlacement> tiles;
    if (viewport.size().isEmpty() || zoom < 0 || zoom > 30) return tiles;
    const int count = 1 << zoom;
    const double tileMapSize = kWorldSize / count;
    const MapRect rect = viewport.visibleRect();
    // A view edge on a tile edge must not pull in the neighbour: compare in
    // tile units with a little slack.
    constexpr double kSlack = 1e-6;
    const long firstX = long(std::floor(rect.x / tileMapSize + kSlack));
    const long lastX = long(std::floor(rect.maxX() / tileMapSize - kSlack));
    const long firstY = std::max(0L, long(std::floor(rect.y / tileMapSize + kSlack)));
    const long lastY = std::min(long(count) - 1, long(std::floor(rect.maxY() / tileMapSize - kSlack)));
    const double scale = viewport.camera().scale;
    const double size = tileMapSize / scale;
    for (long ty = firstY; ty <= lastY; ++ty) {
        for (long tx = firstX; tx <= lastX; ++tx) {
            long wrapped = tx % count;
            if (wrapped < 0) wrapped += count;
            // Placed by its unwrapped position, so copies of the world line up.
            const double left = (tx * tileMapSize - rect.x) / scale;
            const double top = (ty * tileMapSize - rect.y) / scale;
            tiles.push_back({{zoom, int(wrapped), int(ty)}, left, top, size});
        }
    }
    return tiles;
}

std::optional<TileAncestor> ancestorOf(const TileKey& key, int levels) {
    if (levels < 1 || key.z - levels < 0) return std::nullopt;
    const int factor = 1 << levels;
    TileAncestor a;
    a.key = {key.z - levels, key.x / factor, key.y / factor};
    a.extent = 1.0 / factor;
    a.u = (key.x % factor) * a.extent;
    a.v = (key.y % factor) * a.extent;
    return a;
}

namespace {

bool isLoopbackHost(std::string_view host) { return host == "localhost" || host == "127.0.0.1" || host == "[::1]"; }

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool validHost(std::string_view host) {
    if (host.empty()) return false;
    if (host.front() == '[') {  // an IPv6 literal
        if (host.back() != ']' || host.size() < 3) return false;
        return std::all_of(host.begin() + 1, host.end() - 1,
                           [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
    }
    return std::all_of(host.begin(), host.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

}  // namespace

std::optional<TileTemplate> TileTemplate::parse(std::string_view text, std::string* error) {
    if (error) error->clear();
    if (text.empty()) return std::nullopt;
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7f) {
            fail(error, "The tile address contains spaces or characters that a URL can't hold.");
            return std::nullopt;
        }
    }
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) {
        fail(error, "The tile address must start with https://.");
        return std::nullopt;
    }
    const std::string scheme = asciiLowered(text.substr(0, schemeEnd));
    const std::string_view rest = text.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view tail =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) {
        fail(error, "The tile address must not carry a user name or password.");
        return std::nullopt;
    }
    std::string host(authority);
    // Strip a port, keeping IPv6 brackets.
    const std::size_t close = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    if (colon != std::string::npos && (close == std::string::npos || colon > close)) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
            fail(error, "The tile address has an invalid port.");
            return std::nullopt;
        }
        host.resize(colon);
    }
    host = asciiLowered(host);
    if (scheme != "https" && scheme != "http") {
        fail(error, "The tile address must use https (http only for a server on this computer).");
        return std::nullopt;
    }
    if (!validHost(host)) {
        fail(error, "The tile address has no valid host name.");
        return std::nullopt;
    }
    if (scheme != "https" && !(scheme == "http" && isLoopbackHost(host))) {
        fail(error, "The tile address must use https (http only for a server on this computer).");
        return std::nullopt;
    }
    if (tail.find('#') != std::string_view::npos) {
        fail(error, "The tile address must not contain a fragment (#).");
        return std::nullopt;
    }
    // Every placeholder must be one of ours, and ours must all be there.
    bool seenZ = false, seenX = false, seenY = false;
    for (std::size_t open = tail.find('{'); open != std::string_view::npos; open = tail.find('{', open + 1)) {
        const std::size_t end = tail.find('}', open);
        const std::string_view name =
            end == std::string_view::npos ? tail.substr(open) : tail.substr(open, end - open + 1);
        if (name == "{z}")
            seenZ = true;
        else if (name == "{x}")
            seenX = true;
        else if (name == "{y}")
            seenY = true;
        else {
            fail(error, "The tile address has an unknown placeholder " + std::string(name) + "; use {z}, {x} and {y}.");
            return std::nullopt;
        }
    }
    if (tail.find('}') != std::string_view::npos &&
        std::count(tail.begin(), tail.end(), '}') != std::count(tail.begin(), tail.end(), '{')) {
        fail(error, "The tile address has an unmatched brace.");
        return std::nullopt;
    }
    if (!seenZ || !seenX || !seenY) {
        fail(error, "The tile address must contain {z}, {x} and {y}.");
        return std::nullopt;
    }
    TileTemplate t;
    t.text_ = std::string(text);
    t.host_ = host;
    return t;
}

std::string TileTemplate::urlFor(const TileKey& key) const {
    std::string url;
    url.reserve(text_.size() + 16);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '{' && i + 2 < text_.size() && text_[i + 2] == '}') {
            const char name = text_[i + 1];
            if (name == 'z' || name == 'x' || name == 'y') {
                url += std::to_string(name == 'z' ? key.z : name == 'x' ? key.x : key.y);
                i += 2;
                continue;
            }
        }
        url += text_[i];
    }
    return url;
}

}  // namespace qv::geo
