// The widgets' reload request on a private session bus: a listener hears the
// signal; without a bus nothing is sent and nothing fails.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <memory>

#include "NotificationServer.h"
#include "app/services/notify/WidgetReload.h"
#include "app/support/EventLoop.h"

namespace qv::app::test {
namespace {

class ReloadListener : public QObject {
    Q_OBJECT
public:
    int heard = 0;
public slots:
    void reload() { ++heard; }
};

TEST(WidgetReloadTest, AListeningWidgetHearsTheRequest) {
    PrivateBus bus;
    if (!bus.up()) GTEST_SKIP() << "no private session bus: " << bus.why().toStdString();
    QDBusConnection listening = bus.client(QStringLiteral("widget-listener"));
    ReloadListener listener;
    ASSERT_TRUE(listening.connect(QString(), QString::fromLatin1(notify::kWidgetsPath),
                                  QString::fromLatin1(notify::kWidgetsInterface),
                                  QString::fromLatin1(notify::kWidgetsReload), &listener, SLOT(reload())));
    EXPECT_TRUE(notify::requestWidgetReload(bus.client()));
    ASSERT_TRUE(qv::test::waitUntil([&] { return listener.heard == 1; }, 5000));

    EXPECT_FALSE(notify::requestWidgetReload(QDBusConnection(QStringLiteral("no bus"))));
    QDBusConnection::disconnectFromBus(QStringLiteral("widget-listener"));
}

}  // namespace
}  // namespace qv::app::test

#include "WidgetReloadTest.moc"
