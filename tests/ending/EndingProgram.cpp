// A program started as the application's programs start, which then ends the
// way its one argument names, so that a test can read what it said:
//   wait        prints "waiting" and runs its event loop until told to end
//   window      the same with a window shown, which says when it closes
//   crash       a worker thread named "crasher" writes through a null pointer
//   terminate   an exception leaves a noexcept function
//   escape      an event handler throws
//   fatal       a fatal Qt message
//   close       its one window closes

#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "app/startup/ProgramStart.h"

namespace {

[[gnu::noinline]] void writeNowhere() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

[[gnu::noinline]] void fail() { throw std::runtime_error("the program's own failure"); }
void throwThroughNoexcept() noexcept { fail(); }

int endAs(std::string_view way) {
    if (way == "wait") {
        std::printf("waiting\n");
        std::fflush(stdout);
        return QApplication::exec();
    }
    if (way == "window") {
        // Closed before the loop ends, as Quit closes it.
        struct Window : QWidget {
            void closeEvent(QCloseEvent* event) override {
                std::fprintf(stderr, "window closed\n");
                QWidget::closeEvent(event);
            }
        } window;
        window.show();
        std::printf("waiting\n");
        std::fflush(stdout);
        return QApplication::exec();
    }
    if (way == "crash") {
        std::thread crasher([] {
            pthread_setname_np(pthread_self(), "crasher");
            writeNowhere();
        });
        crasher.join();
    }
    if (way == "terminate") throwThroughNoexcept();
    if (way == "escape") {
        QTimer::singleShot(0, [] { throw std::runtime_error("thrown by a timer"); });
        return QApplication::exec();
    }
    if (way == "fatal") qFatal("the program's fatal message");
    if (way == "close") {
        QWidget window;
        window.show();
        QTimer::singleShot(0, &window, &QWidget::close);
        return QApplication::exec();
    }
    std::fprintf(stderr, "no such way to end\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Its crashes are on purpose: no core files for them.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const qv::startup::ProgramStart start{
        "ending-program", QStringLiteral("Ending program"), QStringLiteral("com.quorvel.ending"),
        [](QCommandLineParser& options) { options.addPositionalArgument("way", "How to end."); }};
    return qv::startup::startProgram<QApplication>(argc, argv, start, [](const QCommandLineParser& options) {
        const QStringList ways = options.positionalArguments();
        const std::string way = ways.isEmpty() ? std::string() : ways.first().toStdString();
        return endAs(way);
    });
}
