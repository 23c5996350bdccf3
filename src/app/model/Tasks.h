#pragma once
// The application's one way to run slow work: on the pool, with ambient
// cancellation, the result delivered back on the main thread only while the
// owner lives and the task was not cancelled.
//
//   TaskRunner runner(this);                       // one per kind of work
//   runner.start([vin] { return api.fetchLatest(vin); },
//                [this](Latest latest) { apply(latest); },      // main thread
//                [this](std::exception_ptr error) { show(error); });
//
// Starting again cancels the previous run; destroying the runner cancels its
// run and waits for the worker to finish, so nothing outlives its owner.

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <vector>

#include "core/task/Cancellation.h"

namespace qv::app {

namespace detail {

// What the owner and the worker share: the stop source and a count of running
// workers, so that the owner can wait for them.
struct TaskState {
    std::stop_source stop;
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;

    void begin() {
        std::lock_guard lock(mutex);
        ++running;
    }
    void end() {
        std::lock_guard lock(mutex);
        --running;
        idle.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return running == 0; });
    }
};

QThreadPool& taskPool();

}  // namespace detail

// Handed to `failed`: a Cancelled never reaches it.
using TaskFailure = std::function<void(std::exception_ptr)>;

class TaskRunner {
public:
    explicit TaskRunner(QObject* owner) : owner_(owner) {}
    ~TaskRunner() { cancelAndWait(); }
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Runs `work()` on the pool; then `done(result)` (or `done()` for void
    // work) or `failed(error)` on the owner's thread.
    template <class Work, class Done>
    void start(Work work, Done done, TaskFailure failed = {});

    void cancel() {
        if (state_) state_->stop.request_stop();
        state_.reset();
    }
    bool isRunning() const { return state_ != nullptr; }

    // Blocks until every worker this runner started has returned.
    void cancelAndWait() {
        for (auto& state : all_) state->stop.request_stop();
        for (auto& state : all_) state->wait();
        all_.clear();
        state_.reset();
    }

private:
    QObject* owner_;
    std::shared_ptr<detail::TaskState> state_;             // the current run
    std::vector<std::shared_ptr<detail::TaskState>> all_;  // runs whose workers may still be busy

    void forgetFinished() {
        std::erase_if(all_, [&](const auto& state) {
            std::lock_guard lock(state->mutex);
            return state->running == 0 && state != state_;
        });
    }
};

// A runner that restarts only when its key changes (a view task bound to a
// car, a page, a query): the same key while running is left alone.
template <class Key>
class KeyedTask {
public:
    explicit KeyedTask(QObject* owner) : runner_(owner) {}

    template <class Work, class Done>
    void start(const Key& key, Work work, Done done, TaskFailure failed = {}, bool force = false) {
        if (!force && runner_.isRunning() && key_ == key) return;
        key_ = key;
        runner_.start(std::move(work), std::move(done), std::move(failed));
    }
    void cancel() {
        runner_.cancel();
        key_.reset();
    }
    const std::optional<Key>& key() const { return key_; }

private:
    TaskRunner runner_;
    std::optional<Key> key_;
};

// Inside a worker: runs the children at the same time, each with the
// worker's stop token, and waits for all of them; the first failure (other
// than a cancellation) is rethrown once all have ended.
void runParallel(const std::vector<std::function<void()>>& children);

template <class Work, class Done>
void TaskRunner::start(Work work, Done done, TaskFailure failed) {
    cancel();
    forgetFinished();
    auto state = std::make_shared<detail::TaskState>();
    state_ = state;
    all_.push_back(state);
    state->begin();
    QPointer<QObject> owner(owner_);
    auto* runner = this;
    detail::taskPool().start(
        [state, owner, runner, work = std::move(work), done = std::move(done), failed = std::move(failed)]() mutable {
            using Result = std::invoke_result_t<Work&>;
            std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result;
            std::exception_ptr error;
            {
                CancellationScope scope(state->stop.get_token());
                try {
                    if constexpr (std::is_void_v<Result>) {
                        work();
                        result = true;
                    } else {
                        result.emplace(work());
                    }
                } catch (const Cancelled&) {
                } catch (...) {
                    error = std::current_exception();
                }
            }
            if (owner && !state->stop.stop_requested() && (result || error)) {
                // The owner being destroyed discards this call; the stop check
                // runs again on the main thread, where cancellation happens.
                QMetaObject::invokeMethod(
                    owner.data(),
                    [state, runner, result = std::move(result), error, done = std::move(done),
                     failed = std::move(failed)]() mutable {
                        if (state->stop.stop_requested()) return;
                        if (runner->state_ == state) runner->state_.reset();
                        if (error) {
                            if (failed) failed(error);
                        } else if constexpr (std::is_void_v<Result>) {
                            done();
                        } else {
                            done(std::move(*result));
                        }
                    },
                    Qt::QueuedConnection);
            }
            state->end();
        });
}

}  // namespace qv::app
