// One widget program per member and desktop session: the first start holds
// the place, a later one (also one started at the same moment) hands it its
// message instead of running too, and a socket file left behind keeps no
// start out.

#include <gtest/gtest.h>

#include <QFile>

#include "WidgetInstance.h"
#include "app/support/EventLoop.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace {

TEST(WidgetInstance, TheFirstStartRunsAndALaterOneHandsItsMessageOver) {
    qv::test::TestHome home;
    const QString socket = QString::fromStdString((home.root() / "widgets").string());
    struct Case {
        const char* name;
        bool leftBehind;  // a socket file of a program that ended badly
    };
    for (const Case c : {Case{"a clean start", false}, Case{"a socket file left behind", true}}) {
        SCOPED_TRACE(c.name);
        if (c.leftBehind) {
            QFile stale(socket);
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        }
        WidgetInstance first(socket);
        ASSERT_TRUE(first.claim());
        std::vector<QByteArray> heard;
        QObject::connect(&first, &WidgetInstance::received, [&](const QByteArray& line) { heard.push_back(line); });

        // Started at the same moment: the first holds the place, whatever the socket file says.
        WidgetInstance second(socket);
        EXPECT_FALSE(second.claim());
        EXPECT_TRUE(second.handToRunning("sync"));
        EXPECT_TRUE(qv::test::waitUntil([&] { return !heard.empty(); }));
        EXPECT_EQ(heard, std::vector<QByteArray>{"sync"});
    }
}

// The socket lies in the session's own runtime folder, not in the temporary
// folder that every session of the user shares.
TEST(WidgetInstance, TheSocketLiesInTheSessionsRuntimeFolder) {
    qv::test::TestHome home;
    const QString runtime = QString::fromStdString((home.root() / "run").string());
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    const QString path = WidgetInstance::defaultSocketPath();
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", before);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(path.startsWith(runtime + QLatin1Char('/'))) << path.toStdString();
    EXPECT_TRUE(path.contains(QStringLiteral("com.quorvel.widgets"))) << path.toStdString();
}

}  // namespace
}  // namespace qv::app::test
