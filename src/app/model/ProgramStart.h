#pragma once
// How each program of the application starts: the settings read while Qt
// starts, the Qt application, the command line with its --server (or the
// QUORVEL_SERVER_URL of the session) setting the server for this run only,
// then the program's own work. One road, so that every program takes and
// refuses a server address alike.

#include <QApplication>
#include <QCommandLineParser>
#include <QScopeGuard>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "app/design/AfterFirstFrame.h"
#include "app/design/FontsAhead.h"
#include "app/design/ThreadsAside.h"
#include "core/model/Derived.h"
#include "core/store/Store.h"

namespace qv::app {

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

// Threads share three malloc arenas instead of one each (glibc gives every
// new thread its own, up to eight per core): a pool thread that ran one task
// otherwise keeps its arena, and what was freed in it, for as long as the
// process lives. Not fewer: the two workers of the start (the fonts, the
// settings) then each have an arena of their own, and the window's thread,
// building the window meanwhile, does not wait on their allocations. Called
// before the first thread starts.
void shareMallocArenas();

// Starts a program on a Qt application of type `Application` and runs `run`
// with the command line read; returns the exit code.
template <typename Application>
int startProgram(int& argc, char** argv, const ProgramStart& start,
                 const std::function<int(const QCommandLineParser& options)>& run) {
    shareMallocArenas();
    // The fonts, the settings files and ICU's data for the locale's figures
    // are read while Qt starts, not on the window's thread (ICU's on the
    // fonts' worker, once the kept font answers are read); a program without
    // windows draws no text.
    std::optional<design::FontsAhead> fonts;
    if constexpr (std::is_base_of_v<QApplication, Application>) {
        design::threadsaside::begin();
        fonts.emplace(start.command, [] { loadLocaleFormats(); });
    }
    Store::preload(start.sessionRead);
    // Every answer of the display reaches the window's thread through Qt's
    // reader of the display, the first thread the application makes: while
    // the start lasts, no worker holds the processor that reader wakes on.
    if (fonts) design::threadsaside::keepProcessorForNextThread();
    Application app(argc, argv);
    if (fonts) {
        design::threadsaside::giveOwnProcessor("QXcbEventQueue");
        fonts->applicationMade();
        design::afterFirstFrame([] { design::threadsaside::end(); });
    }
    // The fonts' worker ends before the application does, whichever way the
    // program ends (a --help ends it right here).
    const auto fontsEnded = qScopeGuard([&fonts] { fonts.reset(); });
    Application::setApplicationName(start.applicationName);
    Application::setDesktopFileName(start.desktopFileName);
    QCommandLineParser options;
    if (const auto ended = takeCommandLine(app, options, start)) return *ended;
    return run(options);
}

}  // namespace qv::app
