// quorvel-widgets: the desktop widgets — the battery widget (small or
// medium) and the controls widget (large) — each a frameless window that
// shows one car, reloads when the application asks and runs its tiles'
// commands. "--add controls|battery" places a new one.

#include <QApplication>
#include <cstdio>

#include "WidgetHost.h"
#include "WidgetInstance.h"
#include "app/startup/ProgramStart.h"

int main(int argc, char** argv) {
    const QCommandLineOption addOption("add", "Place a new widget: controls or battery.", "kind");
    const QCommandLineOption mediumOption("medium", "With --add battery: the medium size.");
    const QCommandLineOption probeOption("reload-probe", "Show nothing; print how the first reload arrived and end.");
    const qv::startup::ProgramStart start{
        "quorvel-widgets", QStringLiteral("quorvel-widgets"), QStringLiteral("com.quorvel.widgets"),
        [&](QCommandLineParser& options) {
            options.setApplicationDescription("Shows your car on the desktop and runs quick commands.");
            options.addHelpOption();
            options.addOption(addOption);
            options.addOption(mediumOption);
            options.addOption(probeOption);
        }};
    return qv::startup::startProgram<QApplication>(argc, argv, start, [&](const QCommandLineParser& options) {
        if (options.isSet(probeOption)) {
            WidgetHost probe({.probe = true});
            std::printf("listening %s\n", probe.busConnected() ? "bus" : "store");
            std::fflush(stdout);
            return QApplication::exec();
        }
        std::optional<qv::app::widgets::WidgetKind> kind;
        if (options.isSet(addOption)) {
            kind = qv::app::widgets::widgetKindNamed(options.value(addOption).toStdString());
            if (!kind) {
                std::fprintf(stderr, "quorvel-widgets: --add takes controls or battery.\n");
                return 2;
            }
        }
        // A widget the disk refused is placed nowhere: this start says so and fails.
        const auto refused = [](const qv::WriteResult& written) {
            std::fprintf(stderr, "quorvel-widgets: couldn't save the new widget: %s.\n", written.reason().c_str());
            return 1;
        };
        QApplication::setQuitOnLastWindowClosed(false);
        WidgetInstance instance;
        if (!instance.claim()) {
            // The running program shows what this start stored.
            if (kind) {
                const auto widget = qv::app::widgets::newWidget(*kind, options.isSet(mediumOption));
                const auto stored = qv::app::widgets::changePlacements(
                    [widget](std::vector<qv::app::widgets::PlacedWidget>& placed) { placed.push_back(widget); });
                if (!stored.written) return refused(stored.written);
            }
            return instance.handToRunning("sync") ? 0 : 1;
        }
        WidgetHost host;
        QObject::connect(&instance, &WidgetInstance::received, &host, [&host](const QByteArray& line) {
            if (line == "sync") host.sync();
        });
        // The program runs while it shows something: its widgets or its picker.
        QObject::connect(&host, &WidgetHost::nothingToShow, &host, &QCoreApplication::quit, Qt::QueuedConnection);
        if (kind)
            if (const auto written = host.add(*kind, options.isSet(mediumOption)); !written) return refused(written);
        host.showAll();
        return QApplication::exec();
    });
}
