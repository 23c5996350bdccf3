#include "app/design/AfterFirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace qv::design {
namespace {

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
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || !widget || !widget->isWindow() || seen_) return false;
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

}  // namespace qv::design
