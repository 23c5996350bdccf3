#include "app/shell/Router.h"

#include <QRegularExpression>

#include "app/shell/PageList.h"

namespace qv::app::shell {

namespace {

template <typename T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

Router::Router(QObject* parent) : Router(pageRegistry(), parent) {}

Router::Router(const PageRegistry& pages, QObject* parent) : QObject(parent), requests_(pages) {}

Router& Router::fallback() {
    static Router* shared = new Router;
    return *shared;
}

void Router::go(Dest dest) {
    if (auto more = destMoreDest(dest); more && assign(moreDest_, *more)) emit moreDestChanged();
    setDest(dest);
}

void Router::go(Dest dest, const PageRequest& request) {
    // The request first: a page that lives takes it before it is shown.
    requests_.send(destId(dest), request);
    go(dest);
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
        go(Dest::data, PageRequest::query(parts.front()));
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

}  // namespace qv::app::shell
