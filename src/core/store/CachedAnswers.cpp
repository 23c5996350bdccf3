#include "core/store/CachedAnswers.h"

#include <mutex>
#include <utility>

namespace qv {
namespace {

// Inside functions, so that a listener registered during static
// initialisation of another file finds them constructed.
std::mutex& listenerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& listener() {
    static std::function<void()> reset;
    return reset;
}

}  // namespace

void setCachedAnswersReset(std::function<void()> reset) {
    std::lock_guard lock(listenerMutex());
    listener() = std::move(reset);
}

void resetCachedAnswers() {
    std::function<void()> reset;
    {
        std::lock_guard lock(listenerMutex());
        reset = listener();
    }
    if (reset) reset();
}

}  // namespace qv
