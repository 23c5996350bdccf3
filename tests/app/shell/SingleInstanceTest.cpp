#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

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

TEST(SingleInstanceLinks, LinksAmongArguments) {
    EXPECT_EQ(SingleInstance::linksAmong({"quorvel://go/map", "-x", "", "https://go/map", "quorvel:search"}),
              (QStringList{"quorvel://go/map", "quorvel:search"}));
}

}  // namespace
}  // namespace qv::app::shell
