#include "app/services/share/SharedPlaceParsing.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/store/SharedDestination.h"
#include "core/text/Ascii.h"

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

// The whole piece as a number, without blanks or trailing characters.
std::optional<double> wholeNumber(const std::string& piece) {
    if (piece.empty() || piece.front() == ' ' || piece.front() == '\t') return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(piece.c_str(), &end);
    if (end != piece.c_str() + piece.size() || !std::isfinite(value)) return std::nullopt;
    return value;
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
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f,%.6f", latitude, longitude);
    return buffer;
}

bool usableCoordinate(double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return false;
    if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180) return false;
    return !(latitude == 0 && longitude == 0);
}

// "lat,lon" with optional altitude; none unless both read as whole numbers.
std::optional<std::pair<double, double>> coordinatePair(std::string_view text) {
    const auto parts = piecesOf(text, ',');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const auto latitude = wholeNumber(std::string(asciiTrimmed(parts[0], " \t")));
    const auto longitude = wholeNumber(std::string(asciiTrimmed(parts[1], " \t")));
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
            if (pieces.size() == 2 && wholeNumber(pieces[0]) && wholeNumber(pieces[1]))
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

}  // namespace qv::app::share
