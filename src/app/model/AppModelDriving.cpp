// The driving probe and the car's entry derived from a driving snapshot.

#include <QTimer>
#include <algorithm>

#include "app/model/AbandonedWork.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "app/model/DrivingProbe.h"
#include "app/model/KeepAliveTimer.h"
#include "app/model/ServerCalls.h"
#include "core/store/Store.h"
#include "core/stream/LiveStaleness.h"

namespace qv::app {

double AppModel::drivingProbeInterval() const {
    if (drivingView_.hudOpen()) return 1;
    if (carDriving()) return 3;
    const auto car = selectedCar();
    if (car && car->state == "online") return car->streaming.value_or(false) ? 60 : 15;
    return 60;
}

void AppModel::applyCarState(const DrivingInfo& answer, const std::string& vin) {
    // The drive, the latest signals and the car list told as one change.
    const SignalBatch announceOnce(*this);
    DrivingInfo info = answer;
    if (info.driving.value_or(false) && readingOutlivedKeepAlive(info.lastReadAt, now() * 1000)) {
        info.driving = false;
        info.staleDriving = true;
    }
    setDriving(info);
    takeDrivingReading(info, vin);
    if (!records_->summary || !records_->summary->vehicles) return;
    const auto& cars = *records_->summary->vehicles;
    const auto found = std::find_if(cars.begin(), cars.end(), [&](const Vehicle& car) { return car.vin == vin; });
    if (found == cars.end()) return;
    Vehicle updated = *found;
    updated.speed = info.speed.value_or(0);
    if (info.gear) updated.gear = JSONValue::string(*info.gear);
    if (info.driving.value_or(false))
        updated.status = "driving";
    else if (updated.state == "asleep" || updated.state == "offline")
        updated.status = updated.state;
    else if (records_->latest && records_->latest->isCharging())
        updated.status = "charging";
    else
        updated.status = "parked";
    if (updated == *found) return;
    const auto index = static_cast<std::size_t>(found - cars.begin());
    modifySummary([&](std::optional<Summary>& summary) { (*summary->vehicles)[index] = std::move(updated); });
}

// One reading, every reader: a driving answer newer than the car's latest
// signals (the first after the server answers again) carries its charge,
// speed and gear there too, so that the hero and the live card show one
// figure of one moment, not two readings minutes apart.
void AppModel::takeDrivingReading(const DrivingInfo& info, const std::string& vin) {
    if (!isSelectedCar(vin) || !info.lastReadAt || !(*info.lastReadAt > 0)) return;
    const std::optional<Latest>& base = records_->heldLatest ? records_->heldLatest : records_->latest;
    if (!base || !base->data) return;
    std::vector<std::pair<const char*, JSONValue>> taken;
    if (info.soc) taken.emplace_back("BatteryLevel", JSONValue::number(*info.soc));
    if (info.speed) taken.emplace_back("VehicleSpeed", JSONValue::number(*info.speed));
    if (info.gear) taken.emplace_back("Gear", JSONValue::string(*info.gear));
    const auto newer = [&](const char* name) {
        const auto entry = base->data->find(name);
        return entry == base->data->end() || !entry->second.ts || *entry->second.ts < *info.lastReadAt;
    };
    std::erase_if(taken, [&](const auto& signal) { return !newer(signal.first); });
    if (taken.empty()) return;
    Latest& target = latestForLiveUpdate();
    if (!target.data) return;
    for (auto& [name, value] : taken) (*target.data)[name] = FieldEntry{std::move(value), info.lastReadAt};
}

void AppModel::watchDrivingContact() {
    if (!drivingContact_) {
        drivingContact_ = new KeepAliveTimer([this] { return now() * 1000; }, this);
        // Out of contact as an answer that came too late would leave it,
        // everywhere the car list and the driving state are read.
        connect(drivingContact_, &KeepAliveTimer::outlived, this, [this] {
            if (!records_->driving) return;
            const auto car = selectedCar();
            applyCarState(*records_->driving, car ? car->vin : std::string());
        });
    }
    const auto& driving = records_->driving;
    drivingContact_->watch(driving && driving->driving.value_or(false) ? driving->lastReadAt : std::nullopt);
}

std::unique_ptr<DrivingProbe> AppModel::runDrivingProbe(bool hudFlag) {
    return std::make_unique<DrivingProbe>(this, hudFlag);
}

void AppModel::cancelDrivingProbeTask() { drivingProbeTask_.cancel(); }

void AppModel::startOneShotProbe(const std::string& vin) {
    drivingProbeTask_.start([vin] { return server::fetchDriving(vin); },
                            [this, vin](DrivingInfo info) {
                                const auto car = selectedCar();
                                if (car && car->vin == vin) applyCarState(info, vin);
                            },
                            [](std::exception_ptr) {});
}

// ---- the loop ------------------------------------------------------------------

DrivingProbe::DrivingProbe(AppModel* model, bool hudFlag) : model_(model), hudFlag_(hudFlag), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &DrivingProbe::probe);
    connect(&model->drivingView(), &DrivingViewModel::probeKeyChanged, this, &DrivingProbe::restart);
    restart();
}

DrivingProbe::~DrivingProbe() = default;

bool DrivingProbe::running() const { return timer_->isActive() || fetch_.isRunning(); }

bool DrivingProbe::mayRun() const {
    return model_ && model_->sceneActive() && model_->drivingView().hudOpen() == hudFlag_;
}

void DrivingProbe::restart() {
    fetch_.cancel();
    timer_->stop();
    failingSince_.reset();
    scheduleNext();
}

void DrivingProbe::scheduleNext() {
    if (!mayRun()) return;
    const double seconds = model_->drivingProbeInterval() * model_->timing().probeScale;
    // Long waits may be late; short ones keep their beat.
    timer_->setTimerType(seconds >= 15 ? Qt::CoarseTimer : Qt::PreciseTimer);
    timer_->start(static_cast<int>(seconds * 1000));
}

void DrivingProbe::probe() {
    if (!mayRun()) return;
    const auto car = model_->selectedCar();
    if (!Store::isSignedIn() || !car) return scheduleNext();
    const std::string vin = car->vin;
    // An abandoned fetch (the sign-in changed under it) still schedules the
    // next round, or the loop would end until the next restart.
    fetch_.start(
        reportAbandoned([vin] { return server::fetchDriving(vin); }),
        [this, vin](DrivingInfo info) {
            failingSince_.reset();
            const auto selected = model_->selectedCar();
            if (selected && selected->vin == vin) model_->applyCarState(info, vin);
            scheduleNext();
        },
        [this](std::exception_ptr error) {
            if (!isAbandoned(error)) probeFailed();
            scheduleNext();
        });
}

void DrivingProbe::probeFailed() {
    const double now = model_->now();
    if (!failingSince_) failingSince_ = now;
    const auto& driving = model_->driving();
    if (now - *failingSince_ > model_->timing().probeStaleAfter && driving && driving->driving.value_or(false)) {
        DrivingInfo stale = *driving;
        stale.driving = false;
        stale.staleDriving = true;
        model_->setDriving(std::move(stale));
    }
}

}  // namespace qv::app
