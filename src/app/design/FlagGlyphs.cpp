#include "app/design/FlagGlyphs.h"

#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <mutex>

namespace qv::design {
namespace {

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// The fonts do not change while the program runs: each flag is shaped once.
bool cachedDrawable(const QString& flag) {
    static std::mutex mutex;
    static QHash<QString, bool> known;
    const std::scoped_lock lock(mutex);
    const auto found = known.constFind(flag);
    if (found != known.constEnd()) return *found;
    const bool drawable = drawsAsOneGlyph(flag);
    known.insert(flag, drawable);
    return drawable;
}

}  // namespace

bool drawsAsOneGlyph(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 index : run.glyphIndexes()) {
            if (index == 0) return false;  // the font's "missing" box
            ++glyphs;
        }
    }
    return glyphs == 1;
}

QString withoutUndrawableFlags(const QString& text, const std::function<bool(const QString& flag)>& drawable) {
    const auto draws = drawable ? drawable : cachedDrawable;
    const QList<uint> points = text.toUcs4();
    QString out;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const bool pair = i + 1 < points.size() && isRegionalIndicator(points[i]) && isRegionalIndicator(points[i + 1]);
        if (!pair) {
            const char32_t one = points[i];
            out += QString::fromUcs4(&one, 1);
            continue;
        }
        const char32_t two[] = {points[i], points[i + 1]};
        const QString flag = QString::fromUcs4(two, 2);
        ++i;
        if (draws(flag)) {
            out += flag;
        } else if (i + 1 < points.size() && points[i + 1] == U' ') {
            ++i;
        }
    }
    return out;
}

}  // namespace qv::design
