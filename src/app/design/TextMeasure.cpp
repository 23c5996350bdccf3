#include "app/design/TextMeasure.h"

#include <QFontMetricsF>
#include <QHash>

namespace qv::design {

namespace {
// Enough for every text of a few pages; past it the answers start again, so
// live readings that change every second cannot grow the store.
constexpr int kKeptAnswers = 4096;

struct MeasureKey {
    QFont font;
    QString text;
    qreal dpi = 0;  // a font's pixel size follows the screen it is measured for
    int flags = 0;
    QRectF box;

    bool operator==(const MeasureKey& other) const {
        return dpi == other.dpi && flags == other.flags && box == other.box && text == other.text && font == other.font;
    }
};

size_t qHash(const MeasureKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.dpi, key.flags, key.box.x(), key.box.y(), key.box.width(),
                      key.box.height());
}

// The box and flags of an advance: none of a bounds question has a box this
// shape, so the two kinds of answer share one store.
const QRectF kAdvanceBox(0, 0, -1, -1);

QHash<MeasureKey, QRectF>& kept() {
    thread_local QHash<MeasureKey, QRectF> answers;
    return answers;
}

template <typename Measure>
QRectF answer(const QFont& font, const QRectF& box, int flags, const QString& text, Measure measure) {
    const QFontMetricsF metrics(font);
    MeasureKey key{font, text, metrics.fontDpi(), flags, box};
    auto& answers = kept();
    if (const auto found = answers.constFind(key); found != answers.cend()) return *found;
    if (answers.size() >= kKeptAnswers) answers.clear();
    const QRectF measured = measure(metrics);
    answers.insert(std::move(key), measured);
    return measured;
}
}  // namespace

qreal textAdvance(const QFont& font, const QString& text) {
    if (text.isEmpty()) return 0;
    return answer(font, kAdvanceBox, 0, text,
                  [&](const QFontMetricsF& metrics) { return QRectF(0, 0, metrics.horizontalAdvance(text), 0); })
        .width();
}

QRectF textBounds(const QFont& font, const QRectF& box, int flags, const QString& text) {
    return answer(font, box, flags, text,
                  [&](const QFontMetricsF& metrics) { return metrics.boundingRect(box, flags, text); });
}

int keptTextMeasures() { return static_cast<int>(kept().size()); }

}  // namespace qv::design
