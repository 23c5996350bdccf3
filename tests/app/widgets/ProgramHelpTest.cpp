// A program's --help ends right after Qt starts. It ended once while a worker
// of the start was still filling Qt's font list, and the font list's debug
// lines ("qt.text.font.db: Adding font …", some two hundred) reached the
// terminal on about one run in three: the logging rules were already gone.
// An end that races a worker of the start can also find a lock still held
// ("QMutex: destroying locked mutex"). Several runs, so that a start whose
// end races its own work shows.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace program_help_test {

TEST(ProgramHelp, HelpPrintsTheUsageAndNoLibraryDebugLines) {
    struct Case {
        const char* program;
    };
    const Case cases[] = {{QUORVEL_WIDGETS}, {QUORVEL_SHARE}, {QUORVEL_APP}};
    for (const auto& c : cases) {
        for (int run = 0; run < 6; ++run) {
            SCOPED_TRACE(std::string(c.program) + ", run " + std::to_string(run));
            QTemporaryDir home;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_QPA_PLATFORM", "offscreen");
            environment.insert("HOME", home.path());
            environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
            environment.insert("XDG_CACHE_HOME", home.path() + "/cache");
            environment.remove("QUORVEL_TEST");
            environment.remove("QT_LOGGING_RULES");
            QProcess program;
            program.setProcessEnvironment(environment);
            program.start(c.program, {"--help"});
            ASSERT_TRUE(program.waitForFinished(30000));
            EXPECT_EQ(program.exitCode(), 0);
            EXPECT_TRUE(program.readAllStandardOutput().contains("Usage:"));
            const QByteArray errors = program.readAllStandardError();
            EXPECT_FALSE(errors.contains("qt.text.font.db")) << errors.left(400).toStdString();
            EXPECT_FALSE(errors.contains("QMutex")) << errors.left(400).toStdString();
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        }
    }
}

}  // namespace program_help_test
