#include "app/drives/DrivesLoading.h"

#include <QPointer>
#include <optional>
#include <string>
#include <utility>

#include "app/handback/WindowThread.h"
#include "app/model/DriveScope.h"
#include "app/services/DrivesService.h"

namespace qv::app::pages {

DrivesLoading::DrivesLoading(Hooks hooks, QObject* parent) : QObject(parent), hooks_(std::move(hooks)) {}

void DrivesLoading::load(bool force, std::function<void()> done) {
    if (done) loadWaiters_.push_back(std::move(done));
    if (presented_) {
        hooks_.changed();
        finishLoadWaiters();
        return;
    }
    const DriveRange current = hooks_.range();
    const std::string key = current.rangeKey();
    if (state_.begin(key)) hooks_.began();
    hooks_.changed();
    const auto window = current.window();
    const std::string cacheKey = current.cacheKey();
    const std::optional<std::string> vin = current.vin.empty() ? std::nullopt : std::optional(current.vin);
    QPointer<DrivesLoading> self(this);
    loader_.start(
        [=] {
            return DrivesService::load(cacheKey, vin, window.from, window.to, force, [=](const std::vector<Drive>& d) {
                // Grouping years of drives into trips is work for this worker, not the window.
                handback::onWindowThread([self, key, list = buildDriveList(d, window.to)]() mutable {
                    if (!self) return;
                    self->state_.deliver(key, self->hooks_.range().rangeKey(), std::move(list));
                    self->hooks_.arrived();
                });
            });
        },
        [this, key](const DrivesLoad& result) {
            state_.finish(key, hooks_.range().rangeKey(), result.cancelled, result.gotValue, result.partial);
            hooks_.changed();
            finishLoadWaiters();
        });
}

void DrivesLoading::finishLoadWaiters() {
    // A waiter may start another load, which brings waiters of its own.
    auto waiters = std::exchange(loadWaiters_, {});
    for (auto& waiter : waiters) waiter();
}

void DrivesLoading::present(const std::vector<Drive>& drives, bool failed) {
    presented_ = true;
    loader_.cancel();
    finishLoadWaiters();
    const std::string key = hooks_.range().rangeKey();
    if (state_.begin(key)) hooks_.began();
    if (!failed) state_.deliver(key, key, drives, hooks_.range().window().to);
    state_.finish(key, key, false, !failed);
    hooks_.changed();
}

void DrivesLoading::presentLoading() {
    presented_ = true;
    loader_.cancel();
    finishLoadWaiters();
    state_ = DriveLoadState{};
    state_.begin(hooks_.range().rangeKey());
    hooks_.changed();
}

}  // namespace qv::app::pages
