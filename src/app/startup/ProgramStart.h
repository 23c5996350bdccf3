#pragma once
// How each program of the application starts, in one place: the settings
// read while Qt starts, the Qt application, the command line with its
// --server (or the QUORVEL_SERVER_URL of the session) setting the server for
// this run only, then the program's own work. One road, so that every program
// takes and refuses a server address alike.
//
// A start is quick because it does little before its first frame: the
// window's own code leaves what that frame does not show for
// `afterFirstFrame` (FirstFrame.h), the one picture kept from the last start
// is the Space backdrop (KeptBackdrop.h), and what the first frame never
// needs (the transfer's libcurl, the keyring's libsecret, the web sign-in,
// sound, position) is a module opened on first use (core/module/LateModule.h).
// Qt, FreeType, HarfBuzz and fontconfig are linked and left to do their own
// work.

#include <QApplication>
#include <QCommandLineParser>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "app/startup/EndReasons.h"
#include "app/startup/FirstFrame.h"
#include "core/model/Derived.h"
#include "core/store/Store.h"

namespace qv::startup {

struct ProgramStart {
    const char* command;      // "quorvel-notify": begins its messages
    QString applicationName;  // Qt's application name
    QString desktopFileName;  // the desktop entry's id
    // The program's own options and help, besides --server.
    std::function<void(QCommandLineParser& options)> addOptions = {};
    // The application reads the keyring after its first frame.
    Store::SessionRead sessionRead = Store::SessionRead::now;
};

// The server of this run. A --server given on the command line that is not an
// address ends the program (`refusal`): starting on another server instead
// would surprise. The session's QUORVEL_SERVER_URL is used when it reads as
// an address and only reported (`notice`) when not. Neither text appears in
// a message: it may hold a password.
struct ServerChoice {
    std::optional<std::string> server;
    std::optional<std::string> refusal;
    std::optional<std::string> notice;
};
ServerChoice chooseServer(const std::optional<std::string>& option, const std::optional<std::string>& environment);

// Reads the command line into `options` (with --server) and sets the server
// of this run; the exit code when the program must end here.
std::optional<int> takeCommandLine(const QCoreApplication& app, QCommandLineParser& options, const ProgramStart& start);

// The cache files earlier versions kept between starts and this one no
// longer reads (the font libraries' results, the pictures of a first frame);
// removed once, quietly, by the next start.
std::vector<std::string> earlierKeptFiles();
void removeEarlierKeptFiles();

// Starts a program on a Qt application of type `Application` and runs `run`
// with the command line read; returns the exit code.
template <typename Application>
int startProgram(int& argc, char** argv, const ProgramStart& start,
                 const std::function<int(const QCommandLineParser& options)>& run) {
    constexpr bool drawsText = std::is_base_of_v<QApplication, Application>;
    // ICU loads its data for the locale's figures while Qt starts; a program
    // without windows shows no figure. Joined however the program ends.
    std::jthread localeFormats;
    sayWhyProgramsEnd(start.command);
    if constexpr (drawsText) localeFormats = std::jthread([] { loadLocaleFormats(); });
    Store::preload(start.sessionRead);
    ReportingApplication<Application> app(argc, argv);
    quitOnEndSignals(app);
    Application::setApplicationName(start.applicationName);
    Application::setDesktopFileName(start.desktopFileName);
    if constexpr (drawsText) afterFirstFrame([] { removeEarlierKeptFiles(); });
    QCommandLineParser options;
    if (const auto ended = takeCommandLine(app, options, start)) return *ended;
    return run(options);
}

}  // namespace qv::startup
