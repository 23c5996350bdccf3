#include "app/services/share/SharedPlaceParsing.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

#include "core/store/SharedDestination.h"
#include "core/text/Ascii.h"
#include "core/text/NumberText.h"

namespace qv::app::share {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

std::vector<std::string> piecesOf(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

void appendOnce(std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

// The whole piece as a number in the C form, whatever the process locale; a
// single leading "+" is allowed, blanks and trailing characters are not.
std::optional<double> wholeNumber(std::string_view piece) {
    if (piece.starts_with('+')) piece.remove_prefix(1);
    return readNumberText(piece);
}

bool isWebLink(const std::string& text) {
    const auto scheme = urlScheme(text);
    if (!scheme || (*scheme != "https" && *scheme != "http")) return false;
    // Something after the scheme: "https:" alone is no link.
    return text.size() > scheme->size() + 1;
}

std::string percentDecoded(std::string_view text) {
    std::string plus(text);
    std::replace(plus.begin(), plus.end(), '+', ' ');
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(plus)).toStdString();
}

std::string coordinateText(double latitude, double longitude) {
    return fixedNumberText(latitude, 6) + "," + fixedNumberText(longitude, 6);
}

// On the globe and not exactly 0,0 (what a program writes for "no place").
bool usableCoordinate(double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return false;
    if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180) return false;
    return !(latitude == 0 && longitude == 0);
}

// "lat,lon" with optional altitude; none unless both read as whole numbers.
std::optional<std::pair<double, double>> coordinatePair(std::string_view text) {
    const auto parts = piecesOf(text, ',');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const auto latitude = wholeNumber(asciiTrimmed(parts[0], " \t"));
    const auto longitude = wholeNumber(asciiTrimmed(parts[1], " \t"));
    if (!latitude || !longitude) return std::nullopt;
    return std::pair{*latitude, *longitude};
}

}  // namespace

std::vector<std::string> splitVCardValue(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            current += c;
            current += text[++i];
        } else if (c == separator) {
            fields.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    fields.push_back(std::move(current));
    return fields;
}

std::string unescapeVCardText(std::string_view text) {
    std::string out(text);
    replaceAll(out, "\\n", " ");
    replaceAll(out, "\\N", " ");
    replaceAll(out, "\\,", ",");
    replaceAll(out, "\\;", ";");
    replaceAll(out, "\\\\", "\\");
    return std::string(asciiTrimmed(out, " \t"));
}

std::vector<std::string> destinationFromVCard(std::string_view text) {
    std::string unfolded(text);
    replaceAll(unfolded, "\r\n", "\n");
    replaceAll(unfolded, "\n ", "");
    replaceAll(unfolded, "\n\t", "");

    std::optional<std::string> name;
    std::vector<std::string> addresses;
    std::vector<std::string> links;
    std::optional<std::string> coordinate;

    for (const std::string& line : piecesOf(unfolded, '\n')) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string value = line.substr(colon + 1);
        std::string property;
        if (const auto parts = piecesOf(std::string_view(line).substr(0, colon), ';'); !parts.empty()) {
            if (const auto dotted = piecesOf(parts.front(), '.'); !dotted.empty()) property = dotted.back();
        }
        for (char& c : property)
            if (isAsciiLower(c)) c = char(c - 'a' + 'A');

        if (property == "FN") {
            if (auto full = unescapeVCardText(value); !full.empty()) name = std::move(full);
        } else if (property == "ADR") {
            std::string address;
            for (const std::string& component : splitVCardValue(value, ';')) {
                const std::string part = unescapeVCardText(component);
                if (part.empty()) continue;
                if (!address.empty()) address += ", ";
                address += part;
            }
            if (!address.empty()) appendOnce(addresses, std::move(address));
        } else if (property == "URL") {
            if (std::string link = unescapeVCardText(value); isWebLink(link)) appendOnce(links, std::move(link));
        } else if (property == "GEO") {
            std::string geo = value;
            replaceAll(geo, "geo:", "");
            std::replace(geo.begin(), geo.end(), ';', ',');
            std::vector<std::string> pieces;
            for (const std::string& piece : piecesOf(geo, ',')) {
                if (auto trimmed = std::string(asciiTrimmed(piece, " \t")); !trimmed.empty())
                    pieces.push_back(std::move(trimmed));
            }
            // Kept as written, but only when it places something on the globe.
            if (pieces.size() != 2) continue;
            const auto latitude = wholeNumber(pieces[0]);
            const auto longitude = wholeNumber(pieces[1]);
            if (latitude && longitude && usableCoordinate(*latitude, *longitude))
                coordinate = pieces[0] + "," + pieces[1];
        }
    }

    std::vector<std::string> result;
    if (name) result.push_back(*name);
    result.insert(result.end(), addresses.begin(), addresses.end());
    result.insert(result.end(), links.begin(), links.end());
    if (coordinate) result.push_back(*coordinate);
    return result;
}

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::optional<std::string> plainTextItem(std::string_view bytes) {
    if (bytes.size() > kSharedTextMaxBytes || !isValidUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
}

std::vector<std::string> vCardItem(std::string_view bytes) {
    if (bytes.size() > kSharedCardMaxBytes || !isValidUtf8(bytes)) return {};
    return destinationFromVCard(bytes);
}

std::vector<std::string> geoLinkTexts(std::string_view link) {
    const auto scheme = urlScheme(link);
    if (!scheme || *scheme != "geo") return {};
    std::string_view rest = link.substr(scheme->size() + 1);
    std::string_view query;
    if (const auto mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    // The path is "lat,lon[,alt]" followed by ";crs=…;u=…" parameters.
    std::optional<std::pair<double, double>> point = coordinatePair(rest.substr(0, rest.find(';')));

    std::optional<std::string> label;
    for (const std::string& item : piecesOf(query, '&')) {
        if (item.rfind("q=", 0) != 0) continue;
        std::string q = percentDecoded(std::string_view(item).substr(2));
        // "q=lat,lon(Label)": the label names the place, the pair places it.
        if (const auto open = q.find('('); open != std::string::npos && !q.empty() && q.back() == ')') {
            const std::string inside = std::string(asciiTrimmed(q.substr(open + 1, q.size() - open - 2)));
            if (const auto pair = coordinatePair(q.substr(0, open))) {
                if (!point || !usableCoordinate(point->first, point->second)) point = pair;
                q = inside;
            }
        } else if (const auto pair = coordinatePair(q)) {
            if (!point || !usableCoordinate(point->first, point->second)) point = pair;
            q.clear();
        }
        if (auto trimmed = std::string(asciiTrimmed(q)); !trimmed.empty() && isValidUtf8(trimmed))
            label = std::move(trimmed);
        break;
    }

    std::vector<std::string> texts;
    if (label) texts.push_back(*label);
    if (point && usableCoordinate(point->first, point->second))
        texts.push_back(coordinateText(point->first, point->second));
    return texts;
}

std::string withoutControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == '\r' && next == '\n') continue;  // the pair is one break
        if (c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            out += ' ';
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            if (next == 0x85) out += ' ';  // NEL, the C1 line break
            ++i;
        } else if (c == 0xE2 && next == 0x80 && i + 2 < text.size() &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += ' ';  // the line and paragraph separators
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

struct WebLink {
    std::string scheme;
    std::string host;  // lower-cased, without user or port
    std::string_view path;
    std::string_view query;
    std::string_view fragment;
};

std::optional<WebLink> webLinkParts(std::string_view link) {
    const auto scheme = urlScheme(link);
    if (!scheme) return std::nullopt;
    WebLink parts;
    parts.scheme = *scheme;
    std::string_view rest = link.substr(scheme->size() + 1);
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    if (const auto mark = rest.find('?'); mark != std::string_view::npos) {
        parts.query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
        authority = authority.substr(0, authority.find(':'));
        parts.host = asciiLowered(authority);
        if (parts.host.ends_with('.')) parts.host.pop_back();
    }
    parts.path = rest;
    return parts;
}

bool hostIs(const std::string& host, std::string_view domain) {
    return host == domain ||
           (host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.');
}

// "google.com", "www.google.de", "maps.google.co.uk": the second label (or
// the one before a two-letter country's "co") is "google".
bool isGoogleHost(const std::string& host) {
    auto labels = piecesOf(host, '.');
    if (labels.size() >= 3 && labels[labels.size() - 2] == "co") labels.erase(labels.end() - 2);
    return labels.size() >= 2 && labels[labels.size() - 2] == "google";
}

bool isMapLink(const WebLink& link) {
    if (link.scheme == "maps") return true;
    if (link.scheme != "https" && link.scheme != "http") return false;
    const bool mapsPath = link.path == "/maps" || link.path.starts_with("/maps/");
    if (hostIs(link.host, "openstreetmap.org") || hostIs(link.host, "osm.org")) return true;
    if (link.host == "maps.apple.com") return true;
    if (isGoogleHost(link.host)) return link.host.starts_with("maps.") || mapsPath;
    if (hostIs(link.host, "bing.com")) return mapsPath;
    return false;
}

std::optional<std::pair<double, double>> usablePair(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude || !usableCoordinate(*latitude, *longitude)) return std::nullopt;
    return std::pair{*latitude, *longitude};
}

std::optional<std::pair<double, double>> usablePair(std::string_view text, char separator) {
    const auto parts = splitVCardValue(text, separator);
    if (parts.size() < 2) return std::nullopt;
    return usablePair(wholeNumber(asciiTrimmed(parts[0], " ")), wholeNumber(asciiTrimmed(parts[1], " ")));
}

}  // namespace

std::vector<std::string> mapLinkTexts(std::string_view text) {
    const auto link = webLinkParts(text);
    if (!link || !isMapLink(*link)) return {};

    // The first value of each name that matters; a name repeated later is ignored.
    std::vector<std::pair<std::string, std::string>> values;
    const auto value = [&](std::string_view name) -> std::optional<std::string> {
        for (const auto& [key, found] : values)
            if (key == name) return found;
        return std::nullopt;
    };
    for (const std::string& item : piecesOf(link->query, '&')) {
        const auto equals = item.find('=');
        if (equals == std::string::npos) continue;
        std::string name = asciiLowered(item.substr(0, equals));
        if (!value(name))
            values.emplace_back(std::move(name), percentDecoded(std::string_view(item).substr(equals + 1)));
    }

    std::optional<std::pair<double, double>> point;
    const auto offer = [&](std::optional<std::pair<double, double>> candidate) {
        if (!point) point = candidate;
    };
    if (const auto latitude = value("mlat"), longitude = value("mlon"); latitude && longitude)
        offer(usablePair(wholeNumber(*latitude), wholeNumber(*longitude)));
    if (const auto ll = value("ll")) offer(usablePair(*ll, ','));

    // "q" and "query" hold either a place's name or a coordinate.
    std::optional<std::string> label;
    for (const char* name : {"q", "query"}) {
        const auto asked = value(name);
        if (!asked) continue;
        if (const auto pair = usablePair(*asked, ',')) {
            offer(pair);
        } else if (auto trimmed = std::string(asciiTrimmed(*asked));
                   !label && !trimmed.empty() && isValidUtf8(trimmed)) {
            label = std::move(trimmed);
        }
    }
    if (const auto cp = value("cp")) offer(usablePair(*cp, '~'));
    for (const std::string& item : piecesOf(link->fragment, '&')) {
        if (!item.starts_with("map=")) continue;
        const auto parts = piecesOf(std::string_view(item).substr(4), '/');
        if (parts.size() == 3) offer(usablePair(wholeNumber(parts[1]), wholeNumber(parts[2])));
    }
    if (const auto at = link->path.find("/@"); at != std::string_view::npos) {
        const std::string_view view = link->path.substr(at + 2);
        offer(usablePair(view.substr(0, view.find('/')), ','));
    }

    std::vector<std::string> texts;
    if (label) texts.push_back(*label);
    if (point) texts.push_back(coordinateText(point->first, point->second));
    return texts;
}

}  // namespace qv::app::share
