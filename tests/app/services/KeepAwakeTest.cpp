// The display hold on a private session bus, against a screen saver service
// of the test's own: one hold per opening, given back on release and when
// the holder goes, and given back even when the release or the holder's end
// came before the service's answer.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QThread>
#include <mutex>

#include "app/services/KeepAwake.h"
#include "app/support/EventLoop.h"

namespace qv::app::test {
namespace {

class ScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<std::string> log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }

public slots:
    uint Inhibit(const QString& app, const QString& reason) {
        std::lock_guard lock(mutex_);
        ++last_;
        log_.push_back("inhibit " + std::to_string(last_) + " " + app.toStdString() + ": " + reason.toStdString());
        return last_;
    }
    void UnInhibit(uint cookie) {
        std::lock_guard lock(mutex_);
        log_.push_back("uninhibit " + std::to_string(cookie));
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
    uint last_ = 0;
};

class KeepAwakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(3000) || !daemon_.waitForReadyRead(3000))
            GTEST_SKIP() << "no private session bus: dbus-daemon did not start";
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        auto server = QDBusConnection::connectToBus(address_, QStringLiteral("keepawake-server"));
        if (!server.isConnected()) GTEST_SKIP() << "no connection to the private bus";
        service_ = new ScreenSaver;
        service_->moveToThread(&thread_);
        thread_.start();
        server.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), service_,
                              QDBusConnection::ExportAllSlots);
        server.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
    }
    void TearDown() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("keepawake-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("keepawake-server"));
        thread_.quit();
        thread_.wait();
        delete service_;
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(2000)) daemon_.kill();
        }
    }
    QDBusConnection client() { return QDBusConnection::connectToBus(address_, QStringLiteral("keepawake-client")); }
    bool logged(std::size_t count) {
        return qv::test::waitUntil([&] { return service_->log().size() >= count; }, 3000);
    }

    QProcess daemon_;
    QString address_;
    QThread thread_;
    ScreenSaver* service_ = nullptr;
};

TEST_F(KeepAwakeTest, HoldsOnceAndGivesTheCookieBack) {
    KeepAwake awake(client());
    awake.hold();
    awake.hold();
    ASSERT_TRUE(qv::test::waitUntil([&] { return awake.holding(); }));
    awake.release();
    ASSERT_TRUE(logged(2));
    EXPECT_EQ(service_->log(), (std::vector<std::string>{"inhibit 1 Quorvel: Quorvel driving view", "uninhibit 1"}));
}

TEST_F(KeepAwakeTest, AReleaseBeforeTheAnswerStillGivesItBack) {
    KeepAwake awake(client());
    awake.hold();
    awake.release();
    ASSERT_TRUE(logged(2));
    EXPECT_EQ(service_->log().back(), "uninhibit 1");
    EXPECT_FALSE(awake.holding());
}

TEST_F(KeepAwakeTest, GoingAwayReleases) {
    {
        KeepAwake awake(client());
        awake.hold();
        ASSERT_TRUE(qv::test::waitUntil([&] { return awake.holding(); }));
    }
    ASSERT_TRUE(logged(2));
    EXPECT_EQ(service_->log().back(), "uninhibit 1");
}

TEST_F(KeepAwakeTest, GoingAwayBeforeTheAnswerStillGivesItBack) {
    // The view closes while the service is still answering the hold: no
    // event runs between the two, so the answer finds its holder gone.
    {
        KeepAwake awake(client());
        awake.hold();
        ASSERT_FALSE(awake.holding());
    }
    ASSERT_TRUE(logged(2));
    EXPECT_EQ(service_->log(), (std::vector<std::string>{"inhibit 1 Quorvel: Quorvel driving view", "uninhibit 1"}));
}

TEST(KeepAwakeWithoutBusTest, NothingAnswersAndNothingBreaks) {
    KeepAwake awake(QDBusConnection(QStringLiteral("keepawake-none")));
    awake.hold();
    EXPECT_TRUE(awake.wanted());
    EXPECT_FALSE(awake.holding());
    awake.release();
    EXPECT_FALSE(awake.wanted());
}

}  // namespace
}  // namespace qv::app::test

#include "KeepAwakeTest.moc"
