#include "app/shell/RemoteSearch.h"

#include <QTextBoundaryFinder>

namespace qv::app::shell {

int visibleCharacterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

}  // namespace qv::app::shell
