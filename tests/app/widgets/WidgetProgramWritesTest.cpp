// `quorvel-widgets --add …` on a disk that refuses the settings file: the
// start says why and fails, whether it would run itself or hand over to the
// program already running, and hands nothing over (the running program would
// read the widgets it already shows).

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "WidgetInstance.h"
#include "core/json/Json.h"

namespace widget_program_writes_test {

// Past what the program may write to one file, and below what a rewrite of
// the settings file needs: every write of it is refused ("the file grew too
// large"), while the program's small files (its lock) are written.
constexpr rlim_t kFileSizeLimit = 1024;
const std::string kPadding(2 * kFileSizeLimit, 'x');

// The widget program's socket for the profile at `home` in `runtime`, as that
// program finds it.
QString socketOf(const QString& home, const QString& runtime) {
    const QByteArray homeBefore = qgetenv("QUORVEL_HOME");
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const bool homeSet = qEnvironmentVariableIsSet("QUORVEL_HOME");
    const bool runtimeSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("QUORVEL_HOME", home.toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    const QString socket = WidgetInstance::defaultSocketPath();
    homeSet ? qputenv("QUORVEL_HOME", homeBefore) : qunsetenv("QUORVEL_HOME");
    runtimeSet ? qputenv("XDG_RUNTIME_DIR", runtimeBefore) : qunsetenv("XDG_RUNTIME_DIR");
    return socket;
}

TEST(WidgetProgramWrites, AnAddTheDiskRefusesFailsWithTheReason) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "a widget program running" : "no widget program running");
        QTemporaryDir home;
        const QString runtime = home.filePath("run");
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        ASSERT_TRUE(QDir().mkpath(home.filePath("config")));
        const QString settings = home.filePath("config/group.json");
        {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(qv::Json({{"padding", kPadding}}).dump().c_str());
        }
        WidgetInstance other(socketOf(home.path(), runtime));
        if (running) {
            ASSERT_TRUE(other.claim());
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUORVEL_TEST", "1");  // off the member's session bus
        environment.insert("QUORVEL_HOME", home.path());
        environment.insert("XDG_RUNTIME_DIR", runtime);
        environment.insert("HOME", home.path());
        QProcess widgets;
        widgets.setProcessEnvironment(environment);
        widgets.setChildProcessModifier([] {
            const struct rlimit limit = {kFileSizeLimit, kFileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        widgets.start(QUORVEL_WIDGETS, {"--add", "battery"});
        ASSERT_TRUE(widgets.waitForStarted(10000));
        const bool finished = widgets.waitForFinished(30000);
        if (!finished) widgets.kill();
        ASSERT_TRUE(finished) << "the program ran on as if the widget were placed";
        EXPECT_EQ(widgets.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(widgets.exitCode(), 0);
        EXPECT_TRUE(widgets.readAllStandardError().contains(
            "quorvel-widgets: couldn't save the new widget: the file grew too large."));
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(qv::parseJson(file.readAll().toStdString()).contains("desktopWidgets"));
    }
}

}  // namespace widget_program_writes_test
