#include "app/shell/Router.h"

#include <QRegularExpression>
#include <algorithm>

#include "app/page/PageRegistry.h"
#include "app/page/SettingsSections.h"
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

Router::Router(const PageRegistry& pages, QObject* parent) : Router(pages, settingsSections(), parent) {}

Router::Router(const PageRegistry& pages, const SettingsSections& sections, QObject* parent)
    : QObject(parent), pages_(pages), sections_(sections), requests_(pages) {}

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
    showItself(dest);
    go(dest);
}

void Router::showItself(Dest dest) {
    // A request is for the page itself: what was pushed over it goes, or
    // the page would take it unseen.
    const auto found = pushed_.find(dest);
    if (found == pushed_.end() || found->second.empty()) return;
    found->second.clear();
    emit pushedChanged(dest);
}

bool Router::handleURL(const QString& text) {
    const QUrl url(text);
    QStringList parts = urlPathComponents(url);
    if (!parts.isEmpty() && parts.front() == "/") parts.removeFirst();
    const QString host = urlHostAsWritten(text);
    if (host.isEmpty()) return false;
    if (host == "go") {
        if (parts.isEmpty()) return false;
        if (auto dest = destFromId(parts.front())) {
            go(*dest);
            return true;
        }
        // A page over the whole window (the driving view) opens by its id too.
        if (const PageEntry* entry = pages_.find(parts.front()); entry && entry->fullWindow) {
            emit fullWindowRequested(entry->id);
            return true;
        }
        return false;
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

void Router::startOver() {
    const auto stacks = std::exchange(pushed_, {});
    for (const auto& [dest, pages] : stacks)
        if (!pages.empty()) emit pushedChanged(dest);
    setShowSearch(false);
    if (assign(moreDest_, MoreDest::settings)) emit moreDestChanged();
    setDest(Dest::dashboard);
}

void Router::setDest(Dest dest) {
    if (assign(dest_, dest)) emit destChanged();
}

void Router::setShowSearch(bool show) {
    if (assign(showSearch_, show)) emit showSearchChanged();
}

const std::vector<QString>& Router::pushed(Dest dest) const {
    static const std::vector<QString> none;
    const auto found = pushed_.find(dest);
    return found == pushed_.end() ? none : found->second;
}

DoorResult Router::open(const QString& pageId, const std::optional<PageRequest>& request) {
    const PageEntry* entry = pages_.find(pageId);
    if (!entry) return DoorResult::refused(QStringLiteral("no page \"%1\" to open").arg(pageId));
    if (request && !entry->accepts.count(request->kind))
        return DoorResult::refused(QStringLiteral("the page \"%1\" takes no such request").arg(pageId));
    if (entry->fullWindow) {
        emit fullWindowRequested(pageId);
        return DoorResult::done();
    }
    if (const auto dest = destFromId(pageId)) {
        if (request)
            go(*dest, *request);
        else
            go(*dest);
        return DoorResult::done();
    }
    if (request) requests_.send(pageId, *request);
    if (!entry->parentPage.isEmpty()) return push(entry->parentPage, pageId);
    return DoorResult::refused(QStringLiteral("the page \"%1\" opens through no door").arg(pageId));
}

DoorResult Router::openSettings(const QString& anchor) {
    const SettingsSection* section = sections_.find(anchor);
    if (!section) return DoorResult::refused(QStringLiteral("no settings section \"%1\"").arg(anchor));
    return open(section->page, PageRequest::settingsAnchor(anchor));
}

DoorResult Router::push(const QString& overPageId, const QString& subPageId) {
    const auto over = destFromId(overPageId);
    if (!over) return DoorResult::refused(QStringLiteral("no page \"%1\" to push over").arg(overPageId));
    const PageEntry* entry = pages_.find(subPageId);
    if (!entry || !entry->make || entry->fullWindow || destFromId(subPageId))
        return DoorResult::refused(QStringLiteral("no sub-page \"%1\" to push").arg(subPageId));
    std::vector<QString>& stack = pushed_[*over];
    // Pushed already: what lies over it goes, and it shows again.
    const auto found = std::find(stack.begin(), stack.end(), subPageId);
    const bool changed = found == stack.end() || found + 1 != stack.end();
    if (found != stack.end())
        stack.erase(found + 1, stack.end());
    else
        stack.push_back(subPageId);
    if (changed) emit pushedChanged(*over);
    go(*over);
    return DoorResult::done();
}

DoorResult Router::back(const QString& subPageId) {
    for (auto& [dest, stack] : pushed_) {
        const auto found = std::find(stack.begin(), stack.end(), subPageId);
        if (found == stack.end()) continue;
        stack.erase(found, stack.end());
        emit pushedChanged(dest);
        return DoorResult::done();
    }
    return DoorResult::refused(QStringLiteral("\"%1\" is not open to go back from").arg(subPageId));
}

DoorResult Router::goBack() {
    if (!canGoBack()) return DoorResult::refused(QStringLiteral("nothing is open over \"%1\"").arg(destId(dest_)));
    pushed_[dest_].pop_back();
    emit pushedChanged(dest_);
    return DoorResult::done();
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
