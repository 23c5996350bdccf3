#pragma once
// The application's one way to run slow work: on the pool, with ambient
// cancellation, the result delivered back on the main thread only while the
// owner lives and the task was not cancelled.
//
// The rule in three lines:
// - a load may restart: one `TaskRunner` (or `KeyedTask`) per kind of load;
//   a new start cancels the running one, since only the newest answer matters;
// - an action runs to its end: a send, a save, a toggle or a deletion starts
//   in a `TaskGroup`, where no later start cancels an earlier one; a change
//   the member started that must outlive its view runs in the model's
//   `actions()` and reports where the member is then;
// - every run settles where its owner can hear it: whatever ended it (its
//   answer, its error, a restart, a cancel, a `Cancelled` nobody asked for),
//   its `settled` step runs on the owner's thread, and the runner's
//   `runningChanged` (the group's `changed`) says so. Busy states are read
//   from the runner, or cleared in `settled`, never only in `done`/`failed`.
//
//   TaskRunner loader(this);
//   connect(&loader, &TaskRunner::runningChanged, this, &Page::showBusy);
//   loader.start([vin] { return fetchLatest(api, vin); },
//                [this](Latest latest) { apply(latest); },      // main thread
//                [this](std::exception_ptr error) { show(error); },
//                [this] { refreshDone(); });                    // always
//
//   TaskGroup actions(this);
//   actions.start([vin] { sendCommand(api, vin, "honk_horn"); },
//                 [this] { toast("Honked"); }, [this](auto error) { show(error); });
//
// A runner or group that is a member of the widget it reports to dies with
// it: its destruction cancels and waits, and settles nothing, since nobody is
// left to hear it.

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
#include <utility>
#include <vector>

#include "app/handback/WindowThread.h"
#include "core/task/Cancellation.h"

namespace qv::app {

// Handed to `failed`: a Cancelled never reaches it.
using TaskFailure = std::function<void(std::exception_ptr)>;
// Runs once when a run ended, however it ended: after `done` or `failed`,
// or alone for a run cancelled or ended by a Cancelled nobody asked for.
using TaskSettled = std::function<void()>;

namespace detail {

// What the owner and the worker share: the stop source and whether the worker
// still runs, so that the owner can wait for it; and the run's settled step,
// which only the owner's thread touches.
struct TaskState {
    std::stop_source stop;
    std::mutex mutex;
    std::condition_variable idle;
    bool running = true;
    TaskSettled settled;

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
    // Runs the settled step at most once.
    void settle() {
        if (auto step = std::exchange(settled, {})) step();
    }
};

QThreadPool& taskPool();

// Runs `work` on the pool under `state`'s stop token. Back on the owner's
// thread, unless the run was cancelled or the owner is gone: `ended()` first
// (the keeper's bookkeeping), then `done` or `failed` (neither after a
// Cancelled nobody asked for), then the run's settled step and `after()`,
// while the keeper (the runner or group) still exists.
template <class Work, class Done>
void launch(QObject* owner, QObject* keeper, std::shared_ptr<TaskState> state, Work work, Done done, TaskFailure failed,
            std::function<void()> ended, std::function<void()> after) {
    QPointer<QObject> guardedOwner(owner);
    QPointer<QObject> guardedKeeper(keeper);
    taskPool().start([state, guardedOwner, guardedKeeper, work = std::move(work), done = std::move(done),
                      failed = std::move(failed), ended = std::move(ended), after = std::move(after)]() mutable {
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
        if (!state->stop.stop_requested()) {
            // The owner and the stop are checked again on the main thread,
            // where the owner goes and cancellation happens.
            handback::onWindowThread([state, guardedOwner, guardedKeeper, result = std::move(result), error,
                                      done = std::move(done), failed = std::move(failed), ended = std::move(ended),
                                      after = std::move(after)]() mutable {
                if (state->stop.stop_requested() || !guardedOwner || !guardedKeeper) return;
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
                // `done` may have ended the keeper (its owner went).
                if (!guardedKeeper) return;
                state->settle();
                if (guardedKeeper) after();
            });
        }
        state->end();
    });
}

}  // namespace detail

// One load at a time: starting again cancels the previous run; destroying the
// runner cancels its run and waits for the worker to finish.
class TaskRunner : public QObject {
    Q_OBJECT
public:
    explicit TaskRunner(QObject* owner) : owner_(owner) {}
    ~TaskRunner() override { cancelAndWait(); }
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Runs `work()` on the pool; then `done(result)` (or `done()` for void
    // work) or `failed(error)` on the owner's thread, and `settled()` after
    // either. A run that a restart or `cancel()` ends is settled there and
    // then (after the new run started); one that ends in a Cancelled nobody
    // asked for is settled alone.
    template <class Work, class Done>
    void start(Work work, Done done, TaskFailure failed = {}, TaskSettled settled = {}) {
        auto previous = std::exchange(state_, nullptr);
        if (previous) previous->stop.request_stop();
        std::erase_if(all_, [](const auto& state) { return !state->isRunning(); });
        auto state = std::make_shared<detail::TaskState>();
        state->settled = std::move(settled);
        state_ = state;
        all_.push_back(state);
        detail::launch(
            owner_, this, state, std::move(work), std::move(done), std::move(failed),
            [this, state] {
                if (state_ == state) state_.reset();
            },
            [this] { announce(); });
        if (previous) previous->settle();
        announce();
    }

    // Ends the current run: its result is never delivered, its settled step
    // runs now.
    void cancel() {
        auto previous = std::exchange(state_, nullptr);
        if (!previous) return;
        previous->stop.request_stop();
        previous->settle();
        announce();
    }
    // True from a start until its result (or error, or silent end) was
    // handled, or until it was cancelled.
    bool isRunning() const { return state_ != nullptr; }

    // For the owner's end: cancels every run without settling any, and
    // blocks until every worker this runner started has returned.
    void cancelAndWait() {
        for (auto& state : all_) state->stop.request_stop();  // also one whose result is queued
        for (auto& state : all_) state->wait();
        all_.clear();
        state_.reset();
        announced_ = false;
    }

signals:
    // Every change of `isRunning()` that settling or starting made; a
    // restart keeps it true.
    void runningChanged(bool running);

private:
    void announce() {
        if (isRunning() == announced_) return;
        announced_ = isRunning();
        emit runningChanged(announced_);
    }

    QObject* owner_;
    std::shared_ptr<detail::TaskState> state_;             // the current run
    std::vector<std::shared_ptr<detail::TaskState>> all_;  // runs whose workers may still be busy
    bool announced_ = false;
};

// Independent actions: each start is its own task, and none cancels another.
// A keyed start is dropped while a task with the same key still runs, so that
// a double click sends the same action to the same target once. Destroying
// the group cancels every task and waits for their workers.
class TaskGroup : public QObject {
    Q_OBJECT
public:
    explicit TaskGroup(QObject* owner) : owner_(owner) {}
    ~TaskGroup() override { cancelAndWait(); }
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    // As `TaskRunner::start`, but no later start cancels this one.
    template <class Work, class Done>
    void start(Work work, Done done, TaskFailure failed = {}, TaskSettled settled = {}) {
        launchTask({}, std::move(work), std::move(done), std::move(failed), std::move(settled));
    }

    // Returns false, starting nothing, while `key` still runs.
    template <class Work, class Done>
    bool startOnce(const std::string& key, Work work, Done done, TaskFailure failed = {}, TaskSettled settled = {}) {
        if (isRunning(key)) return false;
        launchTask(key, std::move(work), std::move(done), std::move(failed), std::move(settled));
        return true;
    }

    bool isRunning(const std::string& key) const {
        return std::any_of(tasks_.begin(), tasks_.end(),
                           [&](const Task& task) { return task.key && *task.key == key; });
    }
    // Tasks started whose results have not been handled yet.
    int runningCount() const { return static_cast<int>(tasks_.size()); }
    bool isIdle() const { return tasks_.empty(); }

    // For the owner's end (or a reset that says so itself): cancels every
    // task without settling any (their results are never delivered) and
    // waits for their workers; the group can be used again afterwards.
    void cancelAndWait() {
        for (auto& task : tasks_) task.state->stop.request_stop();  // also those with a result queued
        for (auto& state : workers_) state->stop.request_stop();
        for (auto& state : workers_) state->wait();
        workers_.clear();
        tasks_.clear();
    }

signals:
    // A task started or settled: `isRunning(key)`, `runningCount()` and
    // `isIdle()` may read differently.
    void changed();

private:
    struct Task {
        std::optional<std::string> key;
        std::shared_ptr<detail::TaskState> state;
    };
    QObject* owner_;
    std::vector<Task> tasks_;                                  // started, result not yet handled
    std::vector<std::shared_ptr<detail::TaskState>> workers_;  // workers that may still be busy

    template <class Work, class Done>
    void launchTask(std::optional<std::string> key, Work work, Done done, TaskFailure failed, TaskSettled settled) {
        std::erase_if(workers_, [](const auto& state) { return !state->isRunning(); });
        auto state = std::make_shared<detail::TaskState>();
        state->settled = std::move(settled);
        tasks_.push_back({std::move(key), state});
        workers_.push_back(state);
        detail::launch(
            owner_, this, state, std::move(work), std::move(done), std::move(failed),
            [this, state] { std::erase_if(tasks_, [&](const Task& task) { return task.state == state; }); },
            [this] { emit changed(); });
        emit changed();
    }
};

// A runner that restarts only when its key changes (a view task bound to a
// car, a page, a query): the same key while running is left alone.
template <class Key>
class KeyedTask {
public:
    explicit KeyedTask(QObject* owner) : runner_(owner) {}

    template <class Work, class Done>
    void start(const Key& key, Work work, Done done, TaskFailure failed = {}, bool force = false,
               TaskSettled settled = {}) {
        if (!force && runner_.isRunning() && key_ == key) return;
        key_ = key;
        runner_.start(std::move(work), std::move(done), std::move(failed), std::move(settled));
    }
    void cancel() {
        runner_.cancel();
        key_.reset();
    }
    bool isRunning() const { return runner_.isRunning(); }
    const std::optional<Key>& key() const { return key_; }
    // Its `runningChanged` is the keyed task's.
    TaskRunner& runner() { return runner_; }

private:
    TaskRunner runner_;
    std::optional<Key> key_;
};

// Inside a worker: runs the children at the same time, each with the
// worker's stop token, and waits for all of them; the first failure (other
// than a cancellation) is rethrown once all have ended.
void runParallel(const std::vector<std::function<void()>>& children);

}  // namespace qv::app
