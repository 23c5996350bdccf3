#include "app/driving/TileMotion.h"

#include <QString>

#include "core/text/LocaleNumbers.h"

namespace qv::app::pages {

namespace motion = design::motion;

TileMotion tileMotionAt(double seconds) {
    if (seconds < 0 || tileMotionDone(seconds)) return {};
    return {motion::easeOut(seconds, kTileRollSeconds), motion::flashProgress(seconds)};
}

bool tileMotionDone(double seconds) { return seconds >= motion::kFlashSeconds; }

std::optional<double> leadingNumber(const std::string& text) {
    QString head = QString::fromStdString(text).section(QLatin1Char(' '), 0, 0);
    head.replace(QChar(0x2212), QLatin1Char('-'));
    while (!head.isEmpty() && !head.back().isDigit()) head.chop(1);  // "64%"
    if (head.isEmpty()) return std::nullopt;
    // The figure was written in the locale the number texts use.
    return readLocaleNumber(head.toStdString());
}

motion::RollDirection tileRollDirection(const std::string& from, const std::string& to) {
    return motion::rollDirection(leadingNumber(from), leadingNumber(to));
}

}  // namespace qv::app::pages
