#include "app/design/BackgroundPool.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace qv::design {
namespace {

// How long an application's end waits for jobs still running. They draw or
// connect for a moment; one stuck on a bus that never answers is left.
constexpr int kTeardownWaitMs = 5000;

QThreadPool* made = nullptr;

// A job still running when the process exits would meet Qt's statics (its
// bus connections, its font cache) while they are destroyed, and crash: the
// application's end waits for the jobs first, and drops those not started.
void waitAtTeardown() {
    if (!made) return;
    made->clear();
    made->waitForDone(kTeardownWaitMs);
}

// Each application made waits at its end (tests make more than one).
void waitWithApplication() { qAddPostRoutine(waitAtTeardown); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(waitWithApplication)

QThreadPool& backgroundPool() {
    // Drawing is bound by the processor; one more thread than a single core
    // keeps a bus connection from waiting behind a layer.
    static QThreadPool* pool = [] {
        made = new QThreadPool;
        made->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        return made;
    }();
    return *pool;
}

}  // namespace qv::design
