#include "app/services/notify/WidgetReload.h"

#include <QDBusMessage>
#include <mutex>

#include "core/store/WidgetBookkeeping.h"

namespace qv::app::notify {

namespace {
std::mutex testBusMutex;
std::optional<QDBusConnection> testBus;
}  // namespace

bool requestWidgetReload(QDBusConnection bus) {
    if (!bus.isConnected()) return false;
    return bus.send(QDBusMessage::createSignal(QString::fromLatin1(kWidgetsPath),
                                               QString::fromLatin1(kWidgetsInterface),
                                               QString::fromLatin1(kWidgetsReload)));
}

bool requestWidgetReload() {
    {
        std::lock_guard lock(testBusMutex);
        if (testBus) return requestWidgetReload(*testBus);
    }
    // Tests stay off the member's session bus.
    if (qEnvironmentVariableIsSet("QUORVEL_TEST")) return false;
    return requestWidgetReload(QDBusConnection::sessionBus());
}

void setWidgetReloadBusForTesting(std::optional<QDBusConnection> bus) {
    std::lock_guard lock(testBusMutex);
    testBus = std::move(bus);
}

void installWidgetReloadRequest() {
    store::setWidgetReloadRequest([] { requestWidgetReload(); });
}

}  // namespace qv::app::notify
