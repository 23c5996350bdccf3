// The widgets' reload request on a private session bus: a listener hears the
// signal; without a bus nothing is sent and nothing fails; the application
// asks whenever the car list the widgets draw changes.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <memory>

#include "NotificationServer.h"
#include "app/model/AppModel.h"
#include "app/services/notify/WidgetReload.h"
#include "app/support/EventLoop.h"
#include "core/model/Account.h"
#include "support/TestHome.h"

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

// The model wired as the application wires it; each step is followed by a
// request of the test's own, so that the count after it tells how many the
// step sent: signals from one connection arrive in order.
TEST(WidgetReloadTest, TheCarListChangingAsksTheWidgetsToReload) {
    PrivateBus bus;
    if (!bus.up()) GTEST_SKIP() << "no private session bus: " << bus.why().toStdString();
    qv::test::TestHome home;
    QDBusConnection listening = bus.client(QStringLiteral("car-list-listener"));
    ReloadListener listener;
    ASSERT_TRUE(listening.connect(QString(), QString::fromLatin1(notify::kWidgetsPath),
                                  QString::fromLatin1(notify::kWidgetsInterface),
                                  QString::fromLatin1(notify::kWidgetsReload), &listener, SLOT(reload())));
    notify::setWidgetReloadBusForTesting(bus.client());
    AppModel model;
    ModelHooks hooks;
    hooks.reloadWidgetTimelines = [] { notify::requestWidgetReload(); };
    model.setHooks(std::move(hooks));

    const auto list = [](const char* json) { return decode<Summary>(json); };
    struct Step {
        const char* what;
        std::function<void()> act;
        int reloads;
    };
    const Step steps[] = {
        {"the first list", [&] { model.setSummary(list(R"({"vehicles":[{"vin":"V1","name":"Nova"}]})")); }, 1},
        {"the same list again", [&] { model.setSummary(list(R"({"vehicles":[{"vin":"V1","name":"Nova"}]})")); }, 0},
        {"a car added",
         [&] { model.setSummary(list(R"({"vehicles":[{"vin":"V1","name":"Nova"},{"vin":"V2","name":"Comet"}]})")); },
         1},
        {"a car renamed",
         [&] { model.modifySummary([](std::optional<Summary>& s) { (*s->vehicles)[1].name.wrappedValue = "Vega"; }); },
         1},
        {"a change the list does not show",
         [&] { model.modifySummary([](std::optional<Summary>& s) { (*s->vehicles)[0].status = "parked"; }); }, 0},
        {"a car removed", [&] { model.setSummary(list(R"({"vehicles":[{"vin":"V2","name":"Vega"}]})")); }, 1},
    };
    int heard = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_TRUE(notify::requestWidgetReload());
        heard += step.reloads + 1;
        ASSERT_TRUE(qv::test::waitUntil([&] { return listener.heard >= heard; }, 5000));
        EXPECT_EQ(listener.heard, heard);
        heard = listener.heard;
    }
    notify::setWidgetReloadBusForTesting(std::nullopt);
    QDBusConnection::disconnectFromBus(QStringLiteral("car-list-listener"));
}

}  // namespace
}  // namespace qv::app::test

#include "WidgetReloadTest.moc"
