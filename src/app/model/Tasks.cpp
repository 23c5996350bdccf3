#include "app/model/Tasks.h"

#include <future>
#include <thread>

namespace qv::app {
namespace detail {

QThreadPool& taskPool() {
    // Server calls mostly wait on the network, so the pool is wider than the CPU.
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(std::max(8, QThread::idealThreadCount() * 2));
        return created;
    }();
    return *pool;
}

}  // namespace detail

void runParallel(const std::vector<std::function<void()>>& children) {
    auto token = currentStopToken();
    std::vector<std::future<void>> running;
    running.reserve(children.size());
    for (const auto& child : children) {
        // Own threads, not the pool: a parent waiting on pool threads could
        // starve the pool.
        running.push_back(std::async(std::launch::async, [token, &child] {
            CancellationScope scope(token);
            child();
        }));
    }
    std::exception_ptr firstError;
    for (auto& future : running) {
        try {
            future.get();
        } catch (const Cancelled&) {
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
    throwIfCancelled();
}

}  // namespace qv::app
