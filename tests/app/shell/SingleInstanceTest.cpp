#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "app/shell/SingleInstance.h"
#include "app/support/EventLoop.h"

namespace qv::app::shell {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QString socketPath() const { return QDir(folder_.path()).filePath("quorvel-test"); }

    // Records what an instance receives.
    struct Spy {
        explicit Spy(SingleInstance& instance) {
            QObject::connect(&instance, &SingleInstance::linksReceived, &context,
                             [this](const QStringList& links) { arrived.push_back(links); });
        }
        QObject context;
        std::vector<QStringList> arrived;
    };

    // What the running instance received next, or nothing within a second.
    std::optional<QStringList> received(Spy& spy) {
        if (!qv::test::waitUntil([&] { return !spy.arrived.empty(); }, 1000)) return std::nullopt;
        QStringList first = spy.arrived.front();
        spy.arrived.erase(spy.arrived.begin());
        return first;
    }

    QTemporaryDir folder_;  // made with mode 0700
};

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsLinksToTheFirst) {
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.listen());
    Spy spy(first);

    SingleInstance second(socketPath());
    ASSERT_TRUE(second.forward(
        {"quorvel://car/5YJ3E7EB2NF000001?page=charging", "--server", "https://example.org", "QUORVEL://go/map"}));
    const auto links = received(spy);
    ASSERT_TRUE(links);
    EXPECT_EQ(*links, (QStringList{"quorvel://car/5YJ3E7EB2NF000001?page=charging", "QUORVEL://go/map"}));

    // Without links it only asks to be shown.
    ASSERT_TRUE(second.forward({}));
    const auto none = received(spy);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(SingleInstanceTest, NobodyListeningMeansThisLaunchRunsItself) {
    SingleInstance alone(socketPath());
    EXPECT_FALSE(alone.forward({"quorvel://go/map"}, 300));
    // A socket file left behind by an instance that ended badly is taken over.
    QFile stale(socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_TRUE(alone.listen());
    SingleInstance another(socketPath());
    EXPECT_FALSE(another.listen());  // the first one answers
}

TEST_F(SingleInstanceTest, OnlyLinksAreTakenFromTheSocket) {
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.listen());
    Spy spy(first);

    QLocalSocket peer;
    peer.connectToServer(socketPath());
    ASSERT_TRUE(peer.waitForConnected(1000));
    const QByteArray tooLong = "quorvel://field/" + QByteArray(SingleInstance::kMaxLineBytes, 'x');
    peer.write("rm -rf ~\nquorvel://go/alerts\n" + tooLong + "\nfile:///etc/passwd\nquorvel://search\x01\n");
    ASSERT_TRUE(peer.waitForBytesWritten(1000));
    peer.disconnectFromServer();
    const auto links = received(spy);
    ASSERT_TRUE(links);
    EXPECT_EQ(*links, QStringList{"quorvel://go/alerts"});

    // A flood is dropped whole.
    QLocalSocket flood;
    flood.connectToServer(socketPath());
    ASSERT_TRUE(flood.waitForConnected(1000));
    QByteArray lines;
    while (lines.size() <= SingleInstance::kMaxLines * (SingleInstance::kMaxLineBytes + 1))
        lines += "quorvel://go/map\n";
    flood.write(lines);
    flood.waitForBytesWritten(1000);
    flood.disconnectFromServer();
    EXPECT_FALSE(received(spy));
}

TEST_F(SingleInstanceTest, TheSocketFileIsTheUsersAloneAndGoesWithTheInstance) {
    {
        SingleInstance first(socketPath());
        ASSERT_TRUE(first.listen());
        EXPECT_TRUE(first.listening());
        const QFileInfo socket(socketPath());
        ASSERT_TRUE(socket.exists());
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_FALSE(socket.permissions() & others);
    }
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    // The next launch finds nobody and runs itself.
    SingleInstance next(socketPath());
    EXPECT_FALSE(next.forward({"quorvel://go/map"}, 300));
    EXPECT_TRUE(next.listen());
}

TEST_F(SingleInstanceTest, AFolderOthersCanEnterIsNotTrusted) {
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                          QFileDevice::ExeOther));
    QString why;
    EXPECT_FALSE(SingleInstance::isPrivateFolder(folder_.path(), &why));
    EXPECT_FALSE(why.isEmpty());
    SingleInstance instance(socketPath());
    EXPECT_FALSE(instance.listen());
    EXPECT_FALSE(instance.forward({"quorvel://go/map"}, 300));
    EXPECT_FALSE(SingleInstance::isPrivateFolder(QDir(folder_.path()).filePath("missing")));
}

// One launch, as the application's start makes it, run by the test below in
// a process of its own: it runs and prints the links the others hand it
// until all of them came, or it hands its own link over. It goes when the
// test opens the gate (a named pipe whose opening wakes every launch waiting
// on it at once), so that the launches start together.
TEST(SingleInstanceLaunches, DISABLED_OneLaunch) {
    const int others = qEnvironmentVariableIntValue("QUORVEL_LAUNCH_OTHERS");
    const auto say = [](const QString& line) {
        std::printf("launch: %s\n", line.toUtf8().constData());
        std::fflush(stdout);
    };
    say(QStringLiteral("ready"));
    const int gate = ::open(qgetenv("QUORVEL_LAUNCH_GATE").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(gate, 0);
    ::close(gate);
    SingleInstance instance(qEnvironmentVariable("QUORVEL_LAUNCH_SOCKET"));
    switch (instance.launch({qEnvironmentVariable("QUORVEL_LAUNCH_LINK")})) {
        case SingleInstance::Launch::handedOver:
            return say(QStringLiteral("handed over"));
        case SingleInstance::Launch::unanswered:
            return say(QStringLiteral("unanswered"));
        case SingleInstance::Launch::runs:
            break;
    }
    say(QStringLiteral("runs"));
    int heard = 0;
    QObject::connect(&instance, &SingleInstance::linksReceived, [&](const QStringList& links) {
        for (const QString& link : links) say(QStringLiteral("link ") + link);
        heard += int(links.size());
    });
    EXPECT_TRUE(qv::test::waitUntil([&] { return heard >= others; }, 60000));
}

// Many launches at the same moment: exactly one runs, and every other one's
// link reaches it.
TEST(SingleInstanceLaunches, ManyAtOnceRunOneThatGetsEveryLink) {
    constexpr int kLaunches = 12;
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUORVEL_LAUNCH_SOCKET", QDir(folder.path()).filePath("quorvel-launch"));
    environment.insert("QUORVEL_LAUNCH_OTHERS", QString::number(kLaunches - 1));
    const QByteArray gatePath = QFile::encodeName(QDir(folder.path()).filePath("gate"));
    ASSERT_EQ(::mkfifo(gatePath.constData(), 0600), 0);
    environment.insert("QUORVEL_LAUNCH_GATE", QString::fromLocal8Bit(gatePath));
    // Each child runs its one test whole: a shard of this run would hand it none.
    environment.remove("GTEST_SHARD_INDEX");
    environment.remove("GTEST_TOTAL_SHARDS");
    std::vector<std::unique_ptr<QProcess>> launches;
    QStringList links;
    for (int i = 0; i < kLaunches; ++i) {
        links << QStringLiteral("quorvel://go/launch-%1").arg(i);
        auto launch = std::make_unique<QProcess>();
        QProcessEnvironment own = environment;
        own.insert("QUORVEL_LAUNCH_LINK", links.back());
        launch->setProcessEnvironment(own);
        launch->start(QCoreApplication::applicationFilePath(),
                      {"--gtest_filter=SingleInstanceLaunches.DISABLED_OneLaunch", "--gtest_also_run_disabled_tests"});
        launches.push_back(std::move(launch));
    }
    for (auto& launch : launches) {
        ASSERT_TRUE(launch->waitForStarted(30000));
        ASSERT_TRUE(launch->waitForReadyRead(30000));
    }
    // Every launch waits at the gate, or is about to: opening it lets them go.
    // Open until they end, so that one that comes late passes too.
    struct Gate {
        int fd;
        ~Gate() { ::close(fd); }
    };
    const Gate gate{::open(gatePath.constData(), O_WRONLY | O_CLOEXEC)};
    ASSERT_GE(gate.fd, 0);
    QStringList ran;
    QStringList handedOver;
    QStringList reached;
    for (int i = 0; i < kLaunches; ++i) {
        QProcess& launch = *launches[std::size_t(i)];
        ASSERT_TRUE(launch.waitForFinished(90000)) << "launch " << i;
        EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
        for (const QByteArray& line : launch.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("launch: ")) continue;
            const QString said = QString::fromUtf8(line.mid(8));
            if (said == QStringLiteral("runs")) ran << links[i];
            if (said == QStringLiteral("handed over")) handedOver << links[i];
            if (said.startsWith(QStringLiteral("link "))) reached << said.mid(5);
        }
    }
    ASSERT_EQ(ran.size(), 1) << ran.join(' ').toStdString();
    EXPECT_EQ(handedOver.size(), kLaunches - 1);
    QStringList others = links;
    others.removeAll(ran.front());
    reached.sort();
    others.sort();
    EXPECT_EQ(reached, others);
}

TEST(SingleInstanceLinks, LinksAmongArguments) {
    EXPECT_EQ(SingleInstance::linksAmong({"quorvel://go/map", "-x", "", "https://go/map", "quorvel:search"}),
              (QStringList{"quorvel://go/map", "quorvel:search"}));
}

}  // namespace
}  // namespace qv::app::shell
