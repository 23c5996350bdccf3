// quorvel-notify: the background alert check without a window, so that alerts
// reach the member while the application is closed. It reads the session and
// the server address the application stored and shares its notification
// layer; the two take turns at the check, so no event is told twice.

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>

#include "app/model/SnoozeHold.h"
#include "app/page/PageIds.h"
#include "app/services/notify/AppLaunch.h"
#include "app/services/notify/NotificationCenter.h"
#include "app/startup/ProgramStart.h"

namespace {

constexpr int kCheckEveryMs = 300'000;

// A click on an alert opens the application on its alerts.
void openAlertsInTheApplication() {
    qv::app::notify::openInApplication(qv::app::pageid::pageLink(qv::app::pageid::alerts));
}

}  // namespace

int main(int argc, char** argv) {
    // No window ever: the artwork is drawn off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QCommandLineOption onceOption("once", "Run one check, print its outcome and end.");
    const qv::startup::ProgramStart start{
        "quorvel-notify", QStringLiteral("quorvel-notify"), QStringLiteral("com.quorvel.app"),
        [&onceOption](QCommandLineParser& options) {
            options.setApplicationDescription("Tells Quorvel's alerts while the application is closed.");
            options.addHelpOption();
            options.addOption(onceOption);
        }};
    return qv::startup::startProgram<QGuiApplication>(
        argc, argv, start, [&onceOption](const QCommandLineParser& options) {
            // No session model here: the snoozes have an owner of their own.
            qv::app::SnoozeHold snoozes;
            qv::app::notify::NotificationCenter center(snoozes, openAlertsInTheApplication, {});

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
        });
}
