#pragma once
// For work whose caller must hear every end: a loop that schedules its next
// round, a pass with waiters, a button that shows itself busy. The task
// utility ends a run silently when its work throws a `Cancelled` that nobody
// asked for (the sign-in or the server changed under the work); wrapped in
// `reportAbandoned`, such work throws `WorkAbandoned` instead, which reaches
// `failed`. A cancel the owner asked for stays silent.

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/task/Cancellation.h"

namespace qv::app {

struct WorkAbandoned : std::runtime_error {
    WorkAbandoned() : std::runtime_error("The sign-in or the server changed under the work.") {}
};

template <class Work>
auto reportAbandoned(Work work) {
    return [work = std::move(work)]() mutable {
        try {
            return work();
        } catch (const Cancelled&) {
            if (isCancelled()) throw;  // asked for: nobody waits
            throw WorkAbandoned();
        }
    };
}

inline bool isAbandoned(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const WorkAbandoned&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace qv::app
