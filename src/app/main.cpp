// quorvel: the application. One instance per user: a later launch hands its
// quorvel:// links to the running one and ends.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/design/FirstFrameProbe.h"
#include "app/design/FocusRing.h"
#include "app/shell/App.h"
#include "app/shell/AppInfo.h"
#include "app/shell/EarlyOptions.h"
#include "app/shell/SingleInstance.h"
#include "core/store/Store.h"
#include "core/url/ServerAddress.h"

int main(int argc, char** argv) {
    if (const auto answered = qv::app::shell::answerWithoutWindow(argc, argv)) return *answered;
    // The settings files are parsed while Qt starts, not on the window's thread.
    qv::Store::preload();
    QApplication app(argc, argv);
    qv::design::installFirstFrameProbe();
    QApplication::setApplicationName("Quorvel");
    QApplication::setDesktopFileName(qv::app::shell::kApplicationId);
    // The installed icon theme may not know the id yet (a build run in place).
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/linux/com.quorvel.app.svg")));
    qv::design::FocusRing::install();

    QCommandLineParser options;
    QCommandLineOption serverOption("server", "The Quorvel server's address.", "URL");
    options.addOption(serverOption);
    options.addPositionalArgument("links", "quorvel:// links to open.", "[links...]");
    options.process(app);
    const QStringList links = qv::app::shell::SingleInstance::linksAmong(options.positionalArguments());

    // The texts themselves stay out of the messages: they may hold a password.
    std::optional<std::string> server;
    if (options.isSet(serverOption)) {
        server = options.value(serverOption).toStdString();
        // Asked for by name on this command line: starting on another server
        // instead would be a surprise, so refuse before anything opens.
        if (const auto given = qv::ServerAddress::read(*server); !given.address) {
            std::fprintf(stderr, "quorvel: --server: %s\n", given.error.c_str());
            return EXIT_FAILURE;
        }
    } else if (const char* fromEnvironment = std::getenv("QUORVEL_SERVER_URL"); fromEnvironment && *fromEnvironment) {
        server = fromEnvironment;
        // A setting of the session, not of this launch: say so and go on without it.
        if (const auto given = qv::ServerAddress::read(*server); !given.address)
            std::fprintf(stderr, "quorvel: not using QUORVEL_SERVER_URL: %s\n", given.error.c_str());
    }

    qv::app::shell::SingleInstance instance(qv::app::shell::SingleInstance::defaultSocketName());
    if (instance.forward(links)) return 0;  // the running instance opens them
    instance.listen();
    // For this run only: the stored server keeps its session.
    qv::Store::setServerOverride(server);

    qv::app::shell::App quorvel;
    QObject::connect(&instance, &qv::app::shell::SingleInstance::linksReceived, &quorvel,
                     &qv::app::shell::App::openLinks);
    quorvel.start(links);
    return QApplication::exec();
}
