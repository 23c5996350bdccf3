#pragma once
// How the palette and the settings search compare a query with a text: both
// folded (case and accents ignored), the query split into words at white
// space, and a text matches when it contains every word, in any order.

#include <QString>
#include <QStringList>

namespace qv::app {

// Lower-case, accents removed ("Élan" and "elan" fold alike).
QString foldForSearch(const QString& text);

// The folded words of a query; none for an empty or blank query.
QStringList searchWords(const QString& query);

// Whether the folded text holds every word (the words already folded).
bool containsAllWords(const QString& foldedText, const QStringList& words);

}  // namespace qv::app
