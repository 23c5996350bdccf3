#include "app/kit/Tones.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "app/design/Palette.h"

namespace qv::kit {

using design::Color;

Color toneTextColor(QVTone tone) {
    switch (tone) {
        case QVTone::Good:
            return design::themed("#006300", "#3cc23c", "#006300");
        case QVTone::Warning:
            return design::themed("#855c00", "#f0ae21", "#855c00");
        case QVTone::Serious:
            return design::themed("#9e4123", "#f09468", "#9e4123");
        case QVTone::Critical:
            return design::themed("#ac2020", "#f37070", "#ac2020");
        case QVTone::Info:
        case QVTone::Antimold:
            return design::themed("#2a78d6", "#4a91e8", "#f2761b");
        case QVTone::Neutral:
            break;
    }
    return design::themed("#85837b", "#807e77", "#6e6a61");
}

Color toneColor(QVTone tone) {
    switch (tone) {
        case QVTone::Good:
            return design::paletteGreen();
        case QVTone::Warning:
            return design::paletteAmber();
        case QVTone::Serious:
            return design::paletteOrange();
        case QVTone::Critical:
            return design::paletteRed();
        default:
            return toneTextColor(tone);
    }
}

QVTone toneForSeverity(std::optional<std::string_view> severity) {
    std::string text(severity.value_or(""));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "critical") return QVTone::Critical;
    if (text == "serious") return QVTone::Serious;
    if (text == "warning") return QVTone::Warning;
    if (text == "info") return QVTone::Neutral;
    return QVTone::Warning;
}

int seriesColorIndex(const QString& name) {
    std::uint32_t hash = 0;  // unsigned: wraps at 2^32 as intended
    for (const QChar unit : name) hash = hash * 31u + unit.unicode();
    return static_cast<int>(hash % 12u);
}

Color seriesColor(const QString& name) {
    static const std::array<Color, 12> palette = {
        design::hexColor("#2a78d6"), design::hexColor("#0ca30c"), design::hexColor("#e8641f"),
        design::hexColor("#8b5cf6"), design::hexColor("#d03b3b"), design::hexColor("#0891b2"),
        design::hexColor("#ca8a04"), design::hexColor("#db2777"), design::hexColor("#059669"),
        design::hexColor("#6366f1"), design::hexColor("#b45309"), design::hexColor("#0d9488")};
    return palette[static_cast<std::size_t>(seriesColorIndex(name))];
}

}  // namespace qv::kit
