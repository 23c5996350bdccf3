#include "app/services/share/SharedItems.h"

#include <QByteArray>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/services/share/SharedPlaceParsing.h"
#include "core/text/Ascii.h"

namespace qv::app::share {

namespace {

bool looksLikeCard(std::string_view bytes) {
    const std::string_view start = asciiTrimmed(bytes.substr(0, 64));
    return asciiLowered(start.substr(0, 11)) == "begin:vcard";
}

bool namedAsCard(const std::filesystem::path& path) {
    const std::string extension = asciiLowered(path.extension().string());
    return extension == ".vcf" || extension == ".vcard";
}

// At most `limit` + 1 bytes of a regular file, so that an oversized one is
// seen without reading it whole; none for anything else (a pipe or a device
// would block the handler).
std::optional<std::string> boundedFile(const std::filesystem::path& path, std::size_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::optional<std::filesystem::path> localPath(std::string_view argument) {
    const auto scheme = urlScheme(argument);
    if (scheme == "file") {
        const QUrl url(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
        if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
        return std::filesystem::path(url.toLocalFile().toStdString());
    }
    if (scheme) return std::nullopt;
    if (argument.empty() || argument.find('\n') != std::string_view::npos) return std::nullopt;
    std::error_code error;
    const std::filesystem::path path{std::string(argument)};
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    return path;
}

void addType(SharedRead& read, const std::string& type) {
    if (!type.empty() && std::find(read.types.begin(), read.types.end(), type) == read.types.end())
        read.types.push_back(type);
}

}  // namespace

std::optional<SharedItem> itemFromArgument(std::string_view argument) {
    const auto scheme = urlScheme(argument);
    if (scheme == "geo") return SharedItem{SharedKind::geo, std::string(argument), "x-scheme-handler/geo"};
    if (scheme == "http" || scheme == "https" || scheme == "maps")
        return SharedItem{SharedKind::link, std::string(argument), "text/uri-list"};
    if (const auto path = localPath(argument)) {
        const auto head = boundedFile(*path, kSharedCardMaxBytes);
        if (!head) return std::nullopt;
        if (namedAsCard(*path) || looksLikeCard(*head)) {
            if (head->size() > kSharedCardMaxBytes) return std::nullopt;
            return SharedItem{SharedKind::card, *head, "text/vcard"};
        }
        if (head->size() > kSharedTextMaxBytes) return std::nullopt;
        return SharedItem{SharedKind::text, *head, "text/plain"};
    }
    if (scheme == "file") return std::nullopt;
    if (looksLikeCard(argument)) return SharedItem{SharedKind::card, std::string(argument), "text/vcard"};
    return SharedItem{SharedKind::text, std::string(argument), "text/plain"};
}

SharedRead readSharedItems(const std::vector<SharedItem>& items, std::chrono::steady_clock::time_point deadline) {
    SharedRead read;
    // The car's navigation gets one line per place: what another program
    // handed over never brings its control characters there.
    const auto addText = [&](const std::string& text) { read.texts.push_back(withoutControlCharacters(text)); };
    const auto addLink = [&](const std::string& link) { read.links.push_back(withoutControlCharacters(link)); };
    // A link that names a place travels as that place; any other as the link itself.
    const auto addPlace = [&](const std::vector<std::string>& texts, const std::string& link) {
        if (texts.empty()) addLink(link);
        for (const auto& text : texts) addText(text);
    };
    for (std::size_t i = 0; i < items.size() && i < kSharedItemLimit; ++i) {
        if (std::chrono::steady_clock::now() >= deadline) break;
        const SharedItem& item = items[i];
        addType(read, item.type);
        switch (item.kind) {
            case SharedKind::link:
                addPlace(mapLinkTexts(item.data), item.data);
                break;
            case SharedKind::text:
                if (auto text = plainTextItem(item.data)) addText(*text);
                break;
            case SharedKind::card:
                for (const auto& text : vCardItem(item.data)) addText(text);
                break;
            case SharedKind::geo:
                addPlace(geoLinkTexts(item.data), item.data);
                break;
        }
    }
    return read;
}

SharedRead readArguments(const std::vector<std::string>& arguments, std::chrono::steady_clock::time_point deadline) {
    std::vector<SharedItem> items;
    for (std::size_t i = 0; i < arguments.size() && i < kSharedItemLimit; ++i) {
        if (std::chrono::steady_clock::now() >= deadline) break;
        if (auto item = itemFromArgument(arguments[i])) items.push_back(std::move(*item));
    }
    return readSharedItems(items, deadline);
}

std::optional<SharedDestination> destinationFrom(const SharedRead& read) {
    return SharedDestination::initFromShared(read.texts, read.links);
}

}  // namespace qv::app::share
