#include "app/shell/Router.h"

#include <QRegularExpression>

namespace qv::app::shell {

namespace {

template <typename T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

Router::Router(QObject* parent) : QObject(parent) {}

Router& Router::fallback() {
    static Router* shared = new Router;
    return *shared;
}

const QString& Router::query(RouterQuery which) const { return const_cast<Router*>(this)->queryField(which); }

QString& Router::queryField(RouterQuery which) {
    switch (which) {
        case RouterQuery::data: return dataQuery_;
        case RouterQuery::alert: return alertQuery_;
        case RouterQuery::charge: return chargeQuery_;
        case RouterQuery::drive: return driveQuery_;
    }
    return dataQuery_;
}

void Router::go(Dest dest) {
    if (auto more = destMoreDest(dest); more && assign(moreDest_, *more)) emit moreDestChanged();
    setDest(dest);
}

bool Router::handleURL(const QString& text) {
    const QUrl url(text);
    QStringList parts = urlPathComponents(url);
    if (!parts.isEmpty() && parts.front() == "/") parts.removeFirst();
    const QString host = urlHostAsWritten(text);
    if (host.isEmpty()) return false;
    if (host == "go") {
        if (parts.isEmpty()) return false;
        auto dest = destFromId(parts.front());
        if (!dest) return false;
        go(*dest);
        return true;
    }
    if (host == "search") {
        setShowSearch(true);
        return true;
    }
    if (host == "field") {
        if (parts.isEmpty()) return false;
        // The query goes first: a page seeds synchronously when the stamp moves.
        setQuery(RouterQuery::data, parts.front());
        raiseQueryStamp();
        go(Dest::data);
        return true;
    }
    return false;
}

void Router::setDest(Dest dest) {
    if (assign(dest_, dest)) emit destChanged();
}

void Router::setShowSearch(bool show) {
    if (assign(showSearch_, show)) emit showSearchChanged();
}

void Router::setQuery(RouterQuery which, const QString& text) {
    if (assign(queryField(which), text)) emit queryChanged(which);
}

void Router::setPendingCommand(std::optional<QString> command) {
    if (assign(pendingCommand_, std::move(command))) emit pendingCommandChanged();
}

void Router::setPendingArgument(std::optional<QString> argument) {
    if (assign(pendingArgument_, std::move(argument))) emit pendingArgumentChanged();
}

void Router::setSettingsAnchor(std::optional<QString> anchor) {
    if (assign(settingsAnchor_, std::move(anchor))) emit settingsAnchorChanged();
}

void Router::raiseQueryStamp() {
    ++queryStamp_;
    emit queryStampChanged();
}

QStringList urlPathComponents(const QUrl& url) {
    const QString path = url.path(QUrl::FullyDecoded);
    QStringList parts;
    if (path.startsWith('/')) parts << "/";
    for (const QString& segment : path.split('/', Qt::SkipEmptyParts)) parts << segment;
    return parts;
}

QString urlHostAsWritten(const QString& text) {
    static const QRegularExpression authority(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://([^/?#]*)"));
    const QRegularExpressionMatch match = authority.match(text);
    if (!match.hasMatch()) return {};
    QString host = match.captured(1);
    if (int at = host.lastIndexOf('@'); at >= 0) host = host.mid(at + 1);
    if (!host.startsWith('[')) {
        if (int colon = host.indexOf(':'); colon >= 0) host = host.left(colon);
    }
    return QUrl::fromPercentEncoding(host.toUtf8());
}

void seedQuery(QObject* owner, Router& router, RouterQuery source, std::function<QString()> currentText,
               std::function<void(const QString&)> setText) {
    auto seed = [&router, source, currentText, setText] {
        const QString& wanted = router.query(source);
        if (!wanted.isEmpty() && wanted != currentText()) setText(wanted);
    };
    seed();
    QObject::connect(&router, &Router::queryStampChanged, owner, seed);
}

}  // namespace qv::app::shell
