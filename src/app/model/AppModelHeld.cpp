// Live values wait while the member scrolls and land once the pages are quiet.

#include <QTimer>

#include "app/design/ScrollGate.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"

namespace qv::app {

namespace {
bool quiet(const design::ScrollGate* gate) { return !gate || gate->isQuiet(0); }
}  // namespace

void AppModel::holdOrApplyLatest(Latest value) {
    if (quiet(scrollGate_)) {
        dropHeldLatest();
        setLatest(std::move(value));
        return;
    }
    setHeldLatest(std::move(value));
    waitForQuiet();
}

Latest& AppModel::latestForLiveUpdate() {
    if (quiet(scrollGate_)) {
        if (records_->heldLatest) {
            std::optional<Latest> held = std::move(records_->heldLatest);
            dropHeldLatest();
            records_->latest = std::move(held);
        }
        announce(&AppModel::latestChanged);
        return *records_->latest;
    }
    if (!records_->heldLatest) records_->heldLatest = records_->latest;  // one copy per hold, not per message
    announce(&AppModel::heldLatestChanged);
    waitForQuiet();
    return *records_->heldLatest;
}

void AppModel::waitForQuiet() {
    if (heldApplyTimer_) return;  // the waiting poll applies whatever is held then
    heldApplyTimer_ = new QTimer(this);
    heldApplyTimer_->setInterval(timing_.heldPollMs);
    heldApplyTimer_->setTimerType(Qt::PreciseTimer);
    connect(heldApplyTimer_, &QTimer::timeout, this, &AppModel::pollHeldLatest);
    heldApplyTimer_->start();
}

void AppModel::pollHeldLatest() {
    if (!quiet(scrollGate_)) return;
    delete heldApplyTimer_;
    heldApplyTimer_ = nullptr;
    if (!records_->heldLatest) return;
    std::optional<Latest> value = std::move(records_->heldLatest);
    setHeldLatest(std::nullopt);
    setLatest(std::move(value));
}

void AppModel::dropHeldLatest() {
    delete heldApplyTimer_;
    heldApplyTimer_ = nullptr;
    if (records_->heldLatest) setHeldLatest(std::nullopt);
}

}  // namespace qv::app
