// --help and --version answer on a console without any display: no window
// system is reachable in the child's environment.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "core/BuildConfig.h"

namespace qv::app::shell {
namespace {

TEST(EarlyOptions, HelpAndVersionAnswerWithoutADisplay) {
    struct Case {
        QStringList arguments;
        QString expected;
    } cases[] = {
        {{"--help"}, "--server <URL>"},
        {{"-h"}, "Usage: quorvel"},
        {{"quorvel://cars", "--help"}, "links"},
        {{"--version"}, QStringLiteral("quorvel %1\n").arg(build::version)},
        {{"-v"}, QStringLiteral("quorvel %1\n").arg(build::version)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir home;
        QProcess app;
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        environment.insert("QUORVEL_HOME", home.path());
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(QUORVEL_APP), c.arguments);
        ASSERT_TRUE(app.waitForFinished(20000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
        EXPECT_TRUE(QString::fromUtf8(app.readAllStandardOutput()).contains(c.expected));
    }
}

}  // namespace
}  // namespace qv::app::shell
