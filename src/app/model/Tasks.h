#pragma once
// The application's one way to run slow work: on the pool, with ambient
// cancellation, the result delivered back on the main thread only while the
// owner lives and the task was not cancelled.
//
// Which to use when:
// - a load restarts: one `TaskRunner` (or `KeyedTask`) per kind of load; a
//   new start cancels the running one, since only the newest answer matters;
// - an action is its own task: a send, a save, a toggle or a deletion starts
//   in a `TaskGroup`, where no later start cancels an earlier one;
// - a view's task dies with the view: the runner or group is a member of the
//   widget it reports to, so destroying the widget cancels and waits.
//
//   TaskRunner loader(this);
//   loader.start([vin] { return fetchLatest(api, vin); },
//                [this](Latest latest) { apply(latest); },      // main thread
//                [this](std::exception_ptr error) { show(error); });
//
//   TaskGroup actions(this);
//   actions.start([vin] { sendCommand(api, vin, "honk_horn"); },
//                 [this] { toast("Honked"); }, [this](auto error) { show(error); });
//
// A run ends when its worker ends, whatever the worker threw. A `Cancelled`
// that nobody asked for (the session or the server changed under the work)
// ends the run silently: nothing is reported, as for a requested cancel,
// since whoever was waiting for the answer belongs to what changed.

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <type_traits>
#include <vector>

#include "core/task/Cancellation.h"

namespace qv::app {

// Handed to `failed`: a Cancelled never reaches it.
using TaskFailure = std::function<void(std::exception_ptr)>;

namespace detail {

// What the owner and the worker share: the stop source and whether the worker
// still runs, so that the owner can wait for it.
struct TaskState {
    std::stop_source stop;
    std::mutex mutex;
    std::condition_variable idle;
    bool running = true;

    void end() {
        std::lock_guard lock(mutex);
        running = false;
        idle.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return !running; });
    }
    bool isRunning() {
        std::lock_guard lock(mutex);
        return running;
    }
};

QThreadPool& taskPool();

// Runs `work` on the pool under `state`'s stop token. Back on the owner's
// thread, unless the run was cancelled or the owner is gone: `ended()` first
// (always, also after a Cancelled nobody asked for), then `done` or `failed`.
template <class Work, class Done>
void launch(QObject* owner, std::shared_ptr<TaskState> state, Work work, Done done, TaskFailure failed,
            std::function<void()> ended) {
    QPointer<QObject> guardedOwner(owner);
    taskPool().start([state, guardedOwner, work = std::move(work), done = std::move(done), failed = std::move(failed),
                      ended = std::move(ended)]() mutable {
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
        if (guardedOwner && !state->stop.stop_requested()) {
            // The owner being destroyed discards this call; the stop check
            // runs again on the main thread, where cancellation happens.
            QMetaObject::invokeMethod(
                guardedOwner.data(),
                [state, result = std::move(result), error, done = std::move(done), failed = std::move(failed),
                 ended = std::move(ended)]() mutable {
                    if (state->stop.stop_requested()) return;
                    ended();
                    if (error) {
                        if (failed) failed(error);
                    } else if (result) {
                        if constexpr (std::is_void_v<Result>) {
                            done();
                        } else {
                            done(std::move(*result));
                        }
                    }
                },
                Qt::QueuedConnection);
        }
        state->end();
    });
}

}  // namespace detail

// One load at a time: starting again cancels the previous run; destroying the
// runner cancels its run and waits for the worker to finish.
class TaskRunner {
public:
    explicit TaskRunner(QObject* owner) : owner_(owner) {}
    ~TaskRunner() { cancelAndWait(); }
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Runs `work()` on the pool; then `done(result)` (or `done()` for void
    // work) or `failed(error)` on the owner's thread.
    template <class Work, class Done>
    void start(Work work, Done done, TaskFailure failed = {}) {
        cancel();
        std::erase_if(all_, [](const auto& state) { return !state->isRunning(); });
        auto state = std::make_shared<detail::TaskState>();
        state_ = state;
        all_.push_back(state);
        detail::launch(owner_, state, std::move(work), std::move(done), std::move(failed), [this, state] {
            if (state_ == state) state_.reset();
        });
    }

    void cancel() {
        if (state_) state_->stop.request_stop();
        state_.reset();
    }
    // True from a start until its result (or error, or silent end) was
    // handled, or until it was cancelled.
    bool isRunning() const { return state_ != nullptr; }

    // Blocks until every worker this runner started has returned.
    void cancelAndWait() {
        cancel();  // its worker may have ended with the result still queued
        for (auto& state : all_) state->stop.request_stop();
        for (auto& state : all_) state->wait();
        all_.clear();
        state_.reset();
    }

private:
    QObject* owner_;
    std::shared_ptr<detail::TaskState> state_;             // the current run
    std::vector<std::shared_ptr<detail::TaskState>> all_;  // runs whose workers may still be busy
};

// Independent actions: each start is its own task, and none cancels another.
// A keyed start is dropped while a task with the same key still runs, so that
// a double click sends the same action to the same target once. Destroying
// the group cancels every task and waits for their workers.
class TaskGroup {
public:
    explicit TaskGroup(QObject* owner) : owner_(owner) {}
    ~TaskGroup() { cancelAndWait(); }
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    template <class Work, class Done>
    void start(Work work, Done done, TaskFailure failed = {}) {
        launchTask({}, std::move(work), std::move(done), std::move(failed));
    }

    // Returns false, starting nothing, while `key` still runs.
    template <class Work, class Done>
    bool startOnce(const std::string& key, Work work, Done done, TaskFailure failed = {}) {
        if (isRunning(key)) return false;
        launchTask(key, std::move(work), std::move(done), std::move(failed));
        return true;
    }

    bool isRunning(const std::string& key) const {
        return std::any_of(tasks_.begin(), tasks_.end(),
                           [&](const Task& task) { return task.key && *task.key == key; });
    }
    // Tasks started whose results have not been handled yet.
    int runningCount() const { return static_cast<int>(tasks_.size()); }
    bool isIdle() const { return tasks_.empty(); }

    // Cancels every task (their results are never delivered) and waits for
    // their workers; the group can be used again afterwards.
    void cancelAndWait() {
        for (auto& task : tasks_) task.state->stop.request_stop();  // also those with a result queued
        for (auto& state : workers_) state->stop.request_stop();
        for (auto& state : workers_) state->wait();
        workers_.clear();
        tasks_.clear();
    }

private:
    struct Task {
        std::optional<std::string> key;
        std::shared_ptr<detail::TaskState> state;
    };
    QObject* owner_;
    std::vector<Task> tasks_;                                  // started, result not yet handled
    std::vector<std::shared_ptr<detail::TaskState>> workers_;  // workers that may still be busy

    template <class Work, class Done>
    void launchTask(std::optional<std::string> key, Work work, Done done, TaskFailure failed) {
        std::erase_if(workers_, [](const auto& state) { return !state->isRunning(); });
        auto state = std::make_shared<detail::TaskState>();
        tasks_.push_back({std::move(key), state});
        workers_.push_back(state);
        detail::launch(owner_, state, std::move(work), std::move(done), std::move(failed),
                       [this, state] { std::erase_if(tasks_, [&](const Task& task) { return task.state == state; }); });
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
    bool isRunning() const { return runner_.isRunning(); }
    const std::optional<Key>& key() const { return key_; }

private:
    TaskRunner runner_;
    std::optional<Key> key_;
};

// Inside a worker: runs the children at the same time, each with the
// worker's stop token, and waits for all of them; the first failure (other
// than a cancellation) is rethrown once all have ended.
void runParallel(const std::vector<std::function<void()>>& children);

}  // namespace qv::app
