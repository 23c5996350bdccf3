#include "app/page/PageContext.h"

#include <QLoggingCategory>

namespace qv::app {

namespace {

Q_LOGGING_CATEGORY(lcDoors, "quorvel.doors")

DoorResult noWindow() { return DoorResult::refused(QStringLiteral("no window holds this page")); }

}  // namespace

DoorResult DoorResult::refused(QString why) {
    qCWarning(lcDoors).noquote() << why;
    return {std::move(why)};
}

DoorResult PageContext::openPage(const QString& pageId, const std::optional<PageRequest>& request) const {
    return doors ? doors->open(pageId, request) : noWindow();
}

DoorResult PageContext::openSettings(const QString& anchor) const {
    return doors ? doors->openSettings(anchor) : noWindow();
}

DoorResult PageContext::pushPage(const QString& overPageId, const QString& subPageId) const {
    return doors ? doors->push(overPageId, subPageId) : noWindow();
}

DoorResult PageContext::back(const QString& subPageId) const { return doors ? doors->back(subPageId) : noWindow(); }

}  // namespace qv::app
