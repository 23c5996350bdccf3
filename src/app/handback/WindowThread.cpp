#include "app/handback/WindowThread.h"

#include <mutex>

namespace qv::handback {
namespace {

std::mutex& gate() {
    static auto* made = new std::mutex;  // a worker may still hand back while the process exits
    return *made;
}

// The application taking jobs: from its construction to the start of its
// destruction, when its clean-up routines run.
QCoreApplication* open = nullptr;

void closeOnTeardown() {
    const std::scoped_lock lock(gate());
    open = nullptr;
}

void openWithApplication() {
    const std::scoped_lock lock(gate());
    open = QCoreApplication::instance();
    qAddPostRoutine(closeOnTeardown);
}

}  // namespace

// Each application made opens the gate again (tests make more than one).
Q_COREAPP_STARTUP_FUNCTION(openWithApplication)

namespace detail {

void withOpenApplication(const std::function<void(QCoreApplication&)>& post) {
    const std::scoped_lock lock(gate());
    if (open) post(*open);
}

}  // namespace detail
}  // namespace qv::handback
