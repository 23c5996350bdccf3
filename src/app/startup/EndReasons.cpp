#include "app/startup/EndReasons.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QString>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

namespace qv::startup {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};
constexpr std::array kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Frames of the crashing thread written; the handler's own two come first.
constexpr int kStackDepth = 96;
// Room for the crash handler when the crash is the main thread's stack overflowing.
constexpr std::size_t kCrashStackBytes = 64 * 1024;
// An end signal's status, as a shell reports a program that died of it.
constexpr int kSignalStatusBase = 128;

const char* programName = "quorvel";
// Written by an end signal's handler, read on the window's thread: one byte,
// the signal's number.
std::array<int, 2> endPipe{-1, -1};
QtMessageHandler earlierMessages = nullptr;
// An end that said its own reason; any other end of the loop says it quit.
bool endSaid = false;
alignas(16) std::array<char, kCrashStackBytes> crashStack{};

const char* signalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "a signal";
    }
}

// A line built without allocating, for the signal handlers.
class SignalLine {
public:
    SignalLine& operator<<(const char* text) {
        while (*text && length_ < buffer_.size()) buffer_[length_++] = *text++;
        return *this;
    }
    SignalLine& operator<<(long number) {
        std::array<char, 24> digits{};
        std::size_t count = 0;
        const bool negative = number < 0;
        unsigned long rest = negative ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest && count < digits.size());
        if (negative) *this << "-";
        while (count && length_ < buffer_.size()) buffer_[length_++] = digits[--count];
        return *this;
    }
    void write() const {
        // Nothing is left to do about a stderr that takes nothing.
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, buffer_.data(), length_);
    }

private:
    std::array<char, 256> buffer_{};
    std::size_t length_ = 0;
};

void onEndSignal(int signal) {
    const int savedErrno = errno;
    // Said at once: a window's thread that is stuck never reads the pipe, and
    // a second signal of the kind ends the program at once (SA_RESETHAND).
    (SignalLine() << programName << ": " << signalName(signal) << " received; ending\n").write();
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const auto written = ::write(endPipe[1], &number, 1);
    errno = savedErrno;
}

void onCrash(int signal) {
    std::array<char, 17> threadName{};
    prctl(PR_GET_NAME, threadName.data());
    (SignalLine() << programName << ": ended by " << signalName(signal) << " in thread "
                  << static_cast<long>(syscall(SYS_gettid)) << " \"" << threadName.data() << "\"; its stack:\n")
        .write();
    std::array<void*, kStackDepth> frames{};
    backtrace_symbols_fd(frames.data(), backtrace(frames.data(), kStackDepth), STDERR_FILENO);
    // The handler was reset on entry: once it returns, the signal's default
    // action ends the program and writes its core, as without this handler.
    raise(signal);
}

void installHandler(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
}

void installCrashHandlers() {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // backtrace loads the unwinder the first time it runs: here, not in a
    // handler that must not allocate.
    std::array<void*, 1> warm{};
    backtrace(warm.data(), 1);
    stack_t alternate{};
    alternate.ss_sp = crashStack.data();
    alternate.ss_size = crashStack.size();
    sigaltstack(&alternate, nullptr);
    for (const int signal : kCrashSignals) installHandler(signal, onCrash, SA_ONSTACK);
#endif
    // Under a sanitizer its own report says where, and better.
}

void writeLine(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", programName, text.c_str());
    std::fflush(stderr);
}

std::string whatOf(const std::exception_ptr& exception) {
    if (!exception) return "no exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return std::string("an exception ") + typeid(error).name() + ": " + error.what();
    } catch (...) {
        return "an exception of no standard type";
    }
}

[[noreturn]] void onTerminate() {
    writeLine("ended by std::terminate on " + whatOf(std::current_exception()));
    std::abort();
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) writeLine("ended by a fatal Qt message: " + text.toStdString());
    earlierMessages(type, context, text);
}

}  // namespace

void sayWhyProgramsEnd(const char* command) {
    programName = command;
    installCrashHandlers();
    std::set_terminate(onTerminate);
    earlierMessages = qInstallMessageHandler(onMessage);
    if (endPipe[0] < 0 && pipe2(endPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    for (const int signal : kEndSignals) installHandler(signal, onEndSignal, SA_RESTART);
}

void quitOnEndSignals(QCoreApplication& app) {
    if (endPipe[0] < 0) return;
    auto* notifier = new QSocketNotifier(endPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char number = 0;
        while (::read(endPipe[0], &number, 1) == 1) {
            writeLine(std::string("ended by ") + signalName(number));
            endSaid = true;
            // As the Quit command does: the windows close while the loop
            // runs, so that no view is left to react to its window's
            // destruction (a page hidden then rebuilds under a dying window).
            if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::closeAllWindows();
            QCoreApplication::exit(kSignalStatusBase + number);
        }
    });
    if (auto* windows = qobject_cast<QGuiApplication*>(&app))
        QObject::connect(windows, &QGuiApplication::lastWindowClosed, &app, [] {
            if (endSaid || !QGuiApplication::quitOnLastWindowClosed()) return;
            writeLine("ended: its last window closed");
            endSaid = true;
        });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] {
        if (!endSaid) writeLine("ended: its event loop was asked to quit");
        endSaid = true;
    });
}

void endOnEscapedException(std::exception_ptr exception, const QObject* receiver, const QEvent* event) {
    const QString object =
        receiver ? QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char(' ') + receiver->objectName()
                 : QStringLiteral("nothing");
    writeLine("ended by " + whatOf(exception) + ", which escaped the handling of an event (type " +
              std::to_string(event ? static_cast<int>(event->type()) : 0) + ") for " + object.trimmed().toStdString());
    std::abort();
}

}  // namespace qv::startup
