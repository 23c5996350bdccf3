// The built program's intents on a private session bus, on one processor:
// several questions open at once hold up nothing (another call answers while
// they wait), each is then answered from its notification, and a question
// whose caller left the bus is taken down. The member signs in on a private
// keyring that the program finds too.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#include "app/notify/NotificationServer.h"
#include "app/services/intents/IntentBus.h"
#include "app/services/notify/Notifier.h"
#include "app/support/EventLoop.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/PrivateKeyring.h"

namespace qv::app::intents {
namespace intent_bus_program_test {

// Generous: one processor, shared with the whole machine's load.
constexpr int kPatienceMs = 90000;

TEST(IntentBusProgramTest, QuestionsOnOneCoreHoldNothingUp) {
    if (QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty()) GTEST_SKIP() << "no taskset";
    qv::test::PrivateKeyring keyring;
    if (!keyring.skipReason().empty()) GTEST_SKIP() << keyring.skipReason();
    qv::test::DevServer server;
    const auto run = keyring.run("IntentBusProgramRun.DISABLED_OneCore",
                                 {{"QUORVEL_HOME", keyring.folder().string()},
                                  {"INTENT_TEST_SERVER", server.url()},
                                  {"INTENT_TEST_EMAIL", server.email()},
                                  {"INTENT_TEST_PASSWORD", server.password()}},
                                 std::chrono::seconds(4 * kPatienceMs / 1000));
    ASSERT_TRUE(run.finished) << run.output;
    if (run.keyringSilent) GTEST_SKIP() << "gnome-keyring-daemon did not answer on the private bus";
    EXPECT_TRUE(run.passed) << run.output;
    EXPECT_TRUE(server.requestsTo("/api/app/command/5YJ3E7EB2NF000001/door_unlock").empty()) << "nobody said yes";
}

// The child of the test above, on the private keyring's bus.
TEST(IntentBusProgramRun, DISABLED_OneCore) {
    if (!qv::test::PrivateKeyring::onPrivateKeyring()) GTEST_SKIP() << "runs only on a private keyring";
    const std::filesystem::path home = std::getenv("QUORVEL_HOME");
    Store::configure({home / "config", home / "cache", qv::test::PrivateKeyring::store(), std::nullopt});
    const std::string address = std::getenv("INTENT_TEST_SERVER");
    Store::setServerURL(address);
    ASSERT_TRUE(login(API::main(), *Url::parse(address), std::getenv("INTENT_TEST_EMAIL"),
                      std::getenv("INTENT_TEST_PASSWORD")));

    // The desktop's notification service, played by the test.
    app::test::PrivateBus desktop(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE(desktop.up()) << desktop.why().toStdString();
    auto& notifications = desktop.service();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QUORVEL_TEST"));
    environment.remove(QStringLiteral("QUORVEL_SERVER_URL"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral("taskset"), {QStringLiteral("-c"), QStringLiteral("0"), QStringLiteral(QUORVEL_APP)});
    ASSERT_TRUE(program.waitForStarted(10000));
    const auto stop = qScopeGuard([&] {
        program.terminate();
        if (!program.waitForFinished(10000)) program.kill();
        program.waitForFinished(5000);
    });

    QDBusConnection caller = desktop.client(QStringLiteral("intent-program-caller"));
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return caller.interface()->isServiceRegistered(QString::fromLatin1(kBusName)).value(); }, kPatienceMs))
        << "the program never took its name on the bus";
    const auto send = [](QDBusConnection& on, const QString& method, const QList<QVariant>& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, method);
        message.setArguments(arguments);
        return on.asyncCall(message, 4 * kPatienceMs);
    };
    const auto replyOf = [](const QDBusPendingCall& pending) {
        QDBusPendingCallWatcher watcher(pending);
        EXPECT_TRUE(qv::test::waitUntil([&] { return watcher.isFinished(); }, kPatienceMs));
        return watcher.reply();
    };
    const auto questionsShown = [&] {
        const auto all = notifications.received();
        return std::count_if(all.begin(), all.end(), [](const auto& shown) {
            return shown.summary == QStringLiteral("Unlock Nova?") &&
                   shown.actions.contains(QString::fromLatin1(notify::kCancelAction));
        });
    };

    std::vector<QDBusPendingCall> unlocks;
    for (int i = 0; i < 3; ++i) unlocks.push_back(send(caller, QStringLiteral("UnlockCar"), {QStringLiteral("Nova")}));
    ASSERT_TRUE(qv::test::waitUntil([&] { return questionsShown() == 3; }, kPatienceMs)) << questionsShown();

    // The window still answers while the three wait for the member.
    const QDBusMessage status = replyOf(send(caller, QStringLiteral("CarStatus"), {QStringLiteral("Nova")}));
    ASSERT_EQ(status.type(), QDBusMessage::ReplyMessage) << status.errorMessage().toStdString();
    EXPECT_TRUE(status.arguments().value(0).toString().startsWith(QStringLiteral("Nova is")));

    // Each is answered: "Cancel" on its notification.
    for (const auto& shown : notifications.received()) desktop.invokeAction(shown.id, notify::kCancelAction);
    for (const auto& unlock : unlocks) {
        const QDBusMessage reply = replyOf(unlock);
        EXPECT_EQ(reply.errorName(), QString::fromLatin1(kBusDeclined));
        EXPECT_EQ(reply.errorMessage(), QStringLiteral("Okay \u2014 Nova stays locked."));
    }
    // Answered, their notifications are taken down.
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifications.closed().size() == 3; }, kPatienceMs));

    // A caller that leaves the bus takes its question with it.
    {
        QDBusConnection leaver = desktop.client(QStringLiteral("intent-program-leaver"));
        send(leaver, QStringLiteral("UnlockCar"), {QStringLiteral("Nova")});
        ASSERT_TRUE(qv::test::waitUntil([&] { return questionsShown() == 4; }, kPatienceMs));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("intent-program-leaver"));
    const uint last = notifications.received().back().id;
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            const auto closed = notifications.closed();
            return std::find(closed.begin(), closed.end(), last) != closed.end();
        },
        kPatienceMs))
        << "the question stayed after its caller left";
    QDBusConnection::disconnectFromBus(QStringLiteral("intent-program-caller"));
}

}  // namespace intent_bus_program_test
}  // namespace qv::app::intents
