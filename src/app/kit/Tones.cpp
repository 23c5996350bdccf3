#include "app/kit/Tones.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "app/design/Palette.h"
#include "app/design/SeriesColors.h"

namespace qv::design {

using design::Color;

Color toneTextColor(QVTone tone) {
    switch (tone) {
        case QVTone::Good:
            return design::goodInk();
        case QVTone::Warning:
            return design::warningInk();
        case QVTone::Serious:
            return design::seriousInk();
        case QVTone::Critical:
            return design::badInk();
        case QVTone::Info:
        case QVTone::Antimold:
            return design::accent();
        case QVTone::Neutral:
            break;
    }
    return design::idleGrey();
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
    return static_cast<int>(hash % design::kSeriesColorCount);
}

Color seriesColor(const QString& name) {
    return design::seriesPalette()[static_cast<std::size_t>(seriesColorIndex(name))];
}

}  // namespace qv::design
