#include "app/startup/FirstFrame.h"

#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/NumberText.h"

namespace qv::startup {
namespace {

// A window's paint: its flush runs in the same event.
bool isWindowPaint(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    return event->type() == QEvent::Paint && widget && widget->isWindow();
}

class FirstFrameWaiter : public QObject {
public:
    FirstFrameWaiter() : QObject(QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        // A window that is never painted (started minimised, never exposed)
        // must not hold the waiting work, the network among it, for ever. A
        // start counted under an instruction counter (QUORVEL_FIRST_FRAME_EXIT)
        // runs some fifty times slower: the wait must not end before its frame
        // and count the held work as the frame's.
        const int wait = qEnvironmentVariableIsSet("QUORVEL_FIRST_FRAME_EXIT") ? 100 * kLongestFirstFrameWaitMs
                                                                               : kLongestFirstFrameWaitMs;
        QTimer::singleShot(wait, this, [this] {
            if (seen_) return;
            seen_ = true;
            run();
        });
    }

    void add(std::function<void()> work) { work_.push_back(std::move(work)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (seen_ || !isWindowPaint(watched, event)) return false;
        seen_ = true;
        // The window's paint and its flush run in this event; two turns on,
        // the frame is out and whoever reports it has.
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { run(); }); });
        return false;
    }

private:
    void run();

    std::vector<std::function<void()>> work_;
    bool seen_ = false;
};

QPointer<FirstFrameWaiter> firstFrameWaiter;
bool beforeFirstFrame = false;

void FirstFrameWaiter::run() {
    QCoreApplication::instance()->removeEventFilter(this);
    firstFrameWaiter = nullptr;
    const auto work = std::move(work_);
    for (const auto& one : work) one();
    deleteLater();
}

// ---- the measuring hook

long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// CPU time used so far, in ms: by the whole process or by the calling thread.
double cpuMilliseconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(long long launchedNs) : QObject(qApp), launchedNs_(launchedNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && isWindowPaint(watched, event)) {
            seen_ = true;
            window_ = static_cast<QWidget*>(watched);
            // The window's paint and its flush run in this same event; the
            // next turn of the loop comes after the frame went out.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    // The allocator's view: what is in use, what it holds free (freed but
    // not handed back), and what it took as mappings of its own.
    static void reportHeap() {
        const struct mallinfo2 heap = mallinfo2();
        std::fprintf(stderr, "first-frame-heap in-use-kb %zu free-kb %zu mapped-kb %zu\n", heap.uordblks / 1024,
                     heap.fordblks / 1024, heap.hblkhd / 1024);
    }

    void report() {
        const auto nowNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        // Read by the startup benchmark, so the numbers keep a point in every locale.
        std::fprintf(stderr, "first-frame-ms %s peak-rss-kb %ld cpu-ms %s main-thread-cpu-ms %s\n",
                     fixedNumberText(double(nowNs - launchedNs_) / 1e6, 1).c_str(), peakResidentKilobytes(),
                     fixedNumberText(cpuMilliseconds(RUSAGE_SELF), 0).c_str(),
                     fixedNumberText(cpuMilliseconds(RUSAGE_THREAD), 0).c_str());
        reportHeap();
        if (window_) listViews(*window_);
        qApp->removeEventFilter(this);
        deleteLater();
        // Held still where the figures were taken, so that its mappings can be
        // read as they were then (the measurer continues or ends it); the
        // picture, which takes memory of its own, comes after.
        if (qEnvironmentVariableIsSet("QUORVEL_FIRST_FRAME_EXIT")) {
            std::fflush(stderr);
            std::_Exit(0);
        }
        if (qEnvironmentVariableIsSet("QUORVEL_FIRST_FRAME_STOP")) {
            std::fflush(stderr);
            std::raise(SIGSTOP);
        }
        if (const QString shot = qEnvironmentVariable("QUORVEL_FIRST_FRAME_SHOT"); window_ && !shot.isEmpty()) {
            window_->grab().save(shot);
            std::fprintf(stderr, "first-frame-shot saved\n");
        }
    }

    // What the frame showed, for a measurement to check that it measured the
    // screen it meant to: which of the named views were visible.
    static void listViews(QWidget& window) {
        const QString wanted = qEnvironmentVariable("QUORVEL_FIRST_FRAME_VIEWS");
        for (const QString& name : wanted.split(u',', Qt::SkipEmptyParts)) {
            const auto* view = window.findChild<QWidget*>(name);
            std::fprintf(stderr, "first-frame-view %s %s\n", qPrintable(name),
                         view && view->isVisible() ? "shown" : "absent");
        }
    }

    long long launchedNs_;
    bool seen_ = false;
    QPointer<QWidget> window_;
};

}  // namespace

void markStartingUp() {
    if (beforeFirstFrame || !QCoreApplication::instance()) return;
    beforeFirstFrame = true;
    afterFirstFrame([] { beforeFirstFrame = false; });
}

bool startingUp() { return beforeFirstFrame; }

void afterFirstFrame(std::function<void()> work) {
    if (!QCoreApplication::instance()) return;
    if (!firstFrameWaiter) firstFrameWaiter = new FirstFrameWaiter;
    firstFrameWaiter->add(std::move(work));
}

void installFirstFrameProbe() {
    const char* launched = std::getenv("QUORVEL_FIRST_FRAME");
    if (!launched || !*launched) return;
    qApp->installEventFilter(new FirstFrameProbe(std::strtoll(launched, nullptr, 10)));
}

}  // namespace qv::startup
