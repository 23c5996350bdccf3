#include "app/services/notify/WidgetReload.h"

#include <QDBusMessage>

#include "core/store/WidgetBookkeeping.h"

namespace qv::app::notify {

bool requestWidgetReload(QDBusConnection bus) {
    if (!bus.isConnected()) return false;
    return bus.send(QDBusMessage::createSignal(QString::fromLatin1(kWidgetsPath),
                                               QString::fromLatin1(kWidgetsInterface),
                                               QString::fromLatin1(kWidgetsReload)));
}

bool requestWidgetReload() {
    // Tests stay off the member's session bus.
    if (qEnvironmentVariableIsSet("QUORVEL_TEST")) return false;
    return requestWidgetReload(QDBusConnection::sessionBus());
}

void installWidgetReloadRequest() {
    store::setWidgetReloadRequest([] { requestWidgetReload(); });
}

}  // namespace qv::app::notify
