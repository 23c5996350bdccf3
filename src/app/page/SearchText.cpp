#include "app/page/SearchText.h"

#include <utility>

namespace qv::app {

QString foldForSearch(const QString& text) {
    // Compatibility decomposition splits accents (and ligatures such as "ﬁ")
    // off their letters; dropping the marks leaves the bare letters.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
            category == QChar::Mark_SpacingCombining)
            continue;
        bare.append(c);
    }
    return bare.toCaseFolded();
}

QStringList searchWords(const QString& query) {
    QStringList words;
    QString word;
    for (const QChar c : foldForSearch(query)) {
        if (c.isSpace()) {
            if (!word.isEmpty()) words.append(std::exchange(word, {}));
        } else {
            word.append(c);
        }
    }
    if (!word.isEmpty()) words.append(word);
    return words;
}

bool containsAllWords(const QString& foldedText, const QStringList& words) {
    for (const QString& word : words)
        if (!foldedText.contains(word)) return false;
    return true;
}

}  // namespace qv::app
