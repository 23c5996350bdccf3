// quorvel: the application. One instance per user: a later launch hands its
// quorvel:// links to the running one and ends.

#include <QApplication>
#include <QDBusConnection>
#include <QIcon>
#include <cstdio>
#include <thread>

#include "app/design/AppStyle.h"
#include "app/design/FocusRing.h"
#include "app/services/intents/IntentCli.h"
#include "app/shell/App.h"
#include "app/shell/AppInfo.h"
#include "app/shell/EarlyOptions.h"
#include "app/shell/SingleInstance.h"
#include "app/startup/FirstFrame.h"
#include "app/startup/KeptBackdrop.h"
#include "app/startup/ProgramStart.h"

int main(int argc, char** argv) {
    // An intent answers on the console: no window, no hand-over to a running instance.
    if (qv::app::intents::isIntentCommandLine(argc, argv)) return qv::app::intents::runIntentCommandLine(argc, argv);
    if (const auto answered = qv::app::shell::answerWithoutWindow(argc, argv)) return *answered;
    const qv::startup::ProgramStart start{
        "quorvel", QStringLiteral("Quorvel"), qv::app::shell::kApplicationId,
        [](QCommandLineParser& options) {
            options.addPositionalArgument("links", "quorvel:// links to open.", "[links...]");
        },
        // Signed in or not, as the last run left it: the keyring answers after the first frame.
        qv::Store::SessionRead::later};
    return qv::startup::startProgram<QApplication>(argc, argv, start, [&start](const QCommandLineParser& options) {
        qv::startup::installFirstFrameProbe();
        // Before any work is left for after the first frame: the start ends first.
        qv::startup::markStartingUp();
        qv::startup::keptbackdrop::keepForNextStart(start.command);
        // The installed icon theme may not know the id yet (a build run in place).
        // Drawn from its SVG by an icon engine Qt loads for it, so after the first frame.
        qv::startup::afterFirstFrame(
            [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/linux/com.quorvel.app.svg"))); });
        qv::design::FocusRing::install();
        qv::design::installAppStyle();

        const QStringList links = qv::app::shell::SingleInstance::linksAmong(options.positionalArguments());
        qv::app::shell::SingleInstance instance(qv::app::shell::SingleInstance::defaultSocketName());
        switch (instance.launch(links)) {
            case qv::app::shell::SingleInstance::Launch::runs:
                break;
            case qv::app::shell::SingleInstance::Launch::handedOver:
                // The running instance opens them.
                std::fprintf(stderr, "quorvel: handed over to the running instance.\n");
                return 0;
            case qv::app::shell::SingleInstance::Launch::unanswered:
                // Never a second window beside it: this launch says so and ends.
                std::fprintf(stderr, "quorvel: Quorvel is already running but did not answer.\n");
                return 1;
        }
        // The session bus connects on a worker of our own while the window is
        // made: the first to reach it on the window's thread (the menu bar
        // asks it for a global menu) finds it connected. Qt's global pool is
        // Qt's own. The system bus waits for the first frame (see SystemPrefs).
        std::jthread sessionBus([] { QDBusConnection::sessionBus(); });

        qv::app::shell::App quorvel;
        QObject::connect(&instance, &qv::app::shell::SingleInstance::linksReceived, &quorvel,
                         &qv::app::shell::App::openLinks);
        quorvel.start(links);
        return QApplication::exec();
    });
}
