// The application started with an unusable --server: it says why on stderr
// and ends with a failure before any window opens.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace qv::app::pages {
namespace {

struct Outcome {
    int exitCode = 0;
    QString errors;
};

Outcome runApplication(const QStringList& arguments) {
    QTemporaryDir home;
    QProcess app;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUORVEL_HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("QUORVEL_SERVER_URL");
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(QUORVEL_APP), arguments);
    // A run that does not end on its own has opened its window.
    if (!app.waitForFinished(20000)) {
        app.kill();
        app.waitForFinished();
        return {0, QStringLiteral("still running")};
    }
    return {app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1,
            QString::fromUtf8(app.readAllStandardError())};
}

TEST(CommandLineServer, AnUnusableAddressEndsTheRunWithItsReason) {
    struct Case {
        const char* server;
        const char* reason;
    } cases[] = {
        {"ftp://example.org", "must start with https:// or http://"},
        {"example.org", "not a web address"},
        {"", "Enter the server's address"},
        {"https://member:hunter2@example.org", "must not hold a user name or password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        const Outcome run = runApplication({QStringLiteral("--server"), QString::fromUtf8(c.server)});
        EXPECT_NE(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.reason))) << run.errors.toStdString();
        // The address may carry a password: it is never echoed.
        EXPECT_FALSE(run.errors.contains(QStringLiteral("hunter2")));
    }
}

}  // namespace
}  // namespace qv::app::pages
