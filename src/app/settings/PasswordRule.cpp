#include "app/settings/PasswordRule.h"

#include <QTextBoundaryFinder>

namespace qv::app::pages {

namespace {

int visibleCharacters(const QString& text) {
    int count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.position(); at >= 0 && at < text.size(); at = finder.toNextBoundary()) ++count;
    return count;
}

}  // namespace

std::optional<QString> passwordProblem(const QString& password, const QString& repeated) {
    if (visibleCharacters(password) < kShortestPassword) return QStringLiteral("Too short \u2014 8+ characters");
    if (password != repeated) return QStringLiteral("Passwords don't match");
    return std::nullopt;
}

}  // namespace qv::app::pages
