// Every way a program ends says why on stderr, and its status still tells
// how it ended: the program started as ours start ends in each way in turn.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

namespace qv::startup {
namespace {

constexpr int kLongestEndMs = 60000;

TEST(EndReasons, EachEndSaysWhyAndKeepsItsStatus) {
    struct Case {
        const char* way;
        bool sendTerm;  // once the program says it waits
        QStringList said;
        QProcess::ExitStatus status;
        int code;  // the exit code, or the signal it died of
    };
    const Case cases[] = {
        {"wait",
         true,
         {"ending-program: SIGTERM received", "ending-program: ended by SIGTERM"},
         QProcess::NormalExit,
         128 + SIGTERM},
        // The windows close first, as Quit closes them: no view reacts to its
        // window's destruction.
        {"window", true, {"ended by SIGTERM\nwindow closed\n"}, QProcess::NormalExit, 128 + SIGTERM},
        // The stack is the crashing thread's, and the signal still ends it.
        {"crash",
         false,
         {"ended by SIGSEGV in thread", "\"crasher\"; its stack:\n", ")[0x"},
         QProcess::CrashExit,
         SIGSEGV},
        {"terminate",
         false,
         {"ended by std::terminate on an exception", "the program's own failure", "its stack:"},
         QProcess::CrashExit,
         SIGABRT},
        {"escape",
         false,
         {"thrown by a timer", "escaped the handling of an event", "its stack:"},
         QProcess::CrashExit,
         SIGABRT},
        {"fatal",
         false,
         {"ended by a fatal Qt message: the program's fatal message", "its stack:"},
         QProcess::CrashExit,
         SIGABRT},
        {"close", false, {"ending-program: ended: its last window closed\n"}, QProcess::NormalExit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        QTemporaryDir home;
        QProcess program;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORVEL_HOME", home.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUORVEL_ENDING_PROGRAM), {QString::fromLatin1(c.way)});
        ASSERT_TRUE(program.waitForStarted(kLongestEndMs));
        if (c.sendTerm) {
            while (!program.canReadLine()) ASSERT_TRUE(program.waitForReadyRead(kLongestEndMs));
            EXPECT_EQ(program.readLine(), "waiting\n");
            program.terminate();
        }
        ASSERT_TRUE(program.waitForFinished(kLongestEndMs));
        const QString said = QString::fromUtf8(program.readAllStandardError());
        for (const QString& part : c.said)
            EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in:\n" << said.toStdString();
        EXPECT_EQ(program.exitStatus(), c.status) << said.toStdString();
        EXPECT_EQ(program.exitCode(), c.code) << said.toStdString();
    }
}

}  // namespace
}  // namespace qv::startup
