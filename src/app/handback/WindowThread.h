#pragma once
// How work done on a worker comes back to the window's thread. The job is
// posted to the application under one lock with the application's teardown,
// so a worker that finishes while the application is being destroyed (a
// layer drawn, a call answered as the member quits) drops its result rather
// than posting into an object that is going. Posted here, never to the
// object the job is for: that object may be deleted on the window's thread
// between a worker's check and its post. A job checks what it needs (a
// QPointer to its owner) when it runs.

#include <QCoreApplication>
#include <QMetaObject>
#include <functional>
#include <utility>

namespace qv::handback {

namespace detail {
// Calls `post` with the running application under the lock, unless there is
// none or it is closing.
void withOpenApplication(const std::function<void(QCoreApplication&)>& post);
}  // namespace detail

// Runs `job` on the window's thread, after the events already posted there;
// from any thread. Dropped once the application closes.
template <class Job>
void onWindowThread(Job&& job) {
    detail::withOpenApplication([&job](QCoreApplication& app) {
        QMetaObject::invokeMethod(&app, std::forward<Job>(job), Qt::QueuedConnection);
    });
}

}  // namespace qv::handback
