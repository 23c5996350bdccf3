// quorvel-notify: the background alert check without a window, so that alerts
// reach the member while the application is closed. It reads the session and
// the server address the application stored and shares its notification
// layer; the two take turns at the check, so no event is told twice.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/services/notify/NotificationCenter.h"
#include "core/store/Store.h"
#include "core/url/ServerAddress.h"

namespace {

constexpr int kCheckEveryMs = 300'000;

}  // namespace

int main(int argc, char** argv) {
    // No window ever: the artwork is drawn off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::Store::preload();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("quorvel-notify");
    QGuiApplication::setDesktopFileName("com.quorvel.app");

    QCommandLineParser options;
    options.setApplicationDescription("Tells Quorvel's alerts while the application is closed.");
    options.addHelpOption();
    QCommandLineOption serverOption("server", "The Quorvel server's address (this run only).", "URL");
    QCommandLineOption onceOption("once", "Run one check, print its outcome and end.");
    options.addOption(serverOption);
    options.addOption(onceOption);
    options.process(app);

    if (options.isSet(serverOption)) {
        const std::string server = options.value(serverOption).toStdString();
        if (const auto given = qv::ServerAddress::read(server); !given.address) {
            std::fprintf(stderr, "quorvel-notify: --server: %s\n", given.error.c_str());
            return EXIT_FAILURE;
        }
        qv::Store::setServerOverride(server);
    }

    // A click on an alert opens the application on its alerts.
    qv::app::notify::NotificationCenter center(
        [] { QProcess::startDetached(QStringLiteral("quorvel"), {QStringLiteral("quorvel://alerts")}); }, {});

    if (options.isSet(onceOption)) {
        center.runCheck(std::nullopt, [](std::optional<std::string> outcome) {
            std::printf("%s\n", outcome ? outcome->c_str() : "skipped");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return QGuiApplication::exec();
    }

    QTimer every;
    QObject::connect(&every, &QTimer::timeout, &center, [&center] { center.runCheck(); });
    every.start(kCheckEveryMs);
    center.runCheck();
    return QGuiApplication::exec();
}
