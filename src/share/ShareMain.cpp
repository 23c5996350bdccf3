// quorvel-share: what the desktop starts for a place handed over by another
// program — a geo: link, a contact card, a link or a text (each argument one
// item). It reads at most eight items within ten seconds, records that a
// share arrived, folds what it read into one destination and shows the
// send-to-car panel, which sends it to a car or hands it to the application.

#include <QApplication>
#include <chrono>

#include "ShareWindow.h"
#include "app/services/share/SharedItems.h"
#include "app/startup/ProgramStart.h"
#include "core/store/WidgetBookkeeping.h"

int main(int argc, char** argv) {
    const qv::startup::ProgramStart start{
        "quorvel-share", QStringLiteral("quorvel-share"), QStringLiteral("com.quorvel.share"),
        [](QCommandLineParser& options) {
            options.setApplicationDescription("Sends a shared place to one of your cars through Quorvel.");
            options.addHelpOption();
            options.addPositionalArgument("items", "geo: links, contact card files, links or texts.",
                                          "[URL|FILE|TEXT...]");
        }};
    return qv::startup::startProgram<QApplication>(argc, argv, start, [](const QCommandLineParser& options) {
        std::vector<std::string> arguments;
        for (const QString& argument : options.positionalArguments()) arguments.push_back(argument.toStdString());
        const auto deadline = std::chrono::steady_clock::now() + qv::app::share::kSharedReadBudget;
        const auto read = qv::app::share::readArguments(arguments, deadline);
        qv::store::recordShare(read.types, std::string("share sheet"), "received, reading the location");

        ShareWindow window(qv::app::share::destinationFrom(read));
        window.show();
        return QApplication::exec();
    });
}
