#include "core/net/ServerAnswers.h"

#include <mutex>
#include <utility>
#include <vector>

namespace qv::serverAnswers {
namespace {

using Listener = std::function<void()>;

struct Listeners {
    std::mutex lock;
    std::vector<std::weak_ptr<Listener>> all;
};

Listeners& listeners() {
    static Listeners shared;
    return shared;
}

}  // namespace

std::shared_ptr<void> subscribe(std::function<void()> heard) {
    auto listener = std::make_shared<Listener>(std::move(heard));
    auto& shared = listeners();
    const std::lock_guard guard(shared.lock);
    std::erase_if(shared.all, [](const auto& entry) { return entry.expired(); });
    shared.all.push_back(listener);
    return listener;
}

void note() {
    std::vector<std::shared_ptr<Listener>> live;
    {
        auto& shared = listeners();
        const std::lock_guard guard(shared.lock);
        for (const auto& entry : shared.all)
            if (auto listener = entry.lock()) live.push_back(std::move(listener));
    }
    // Called outside the lock: a listener may subscribe or let go.
    for (const auto& listener : live) (*listener)();
}

}  // namespace qv::serverAnswers
