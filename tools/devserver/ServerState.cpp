#include "ServerState.h"

#include "Clock.h"

namespace qv::devserver {

ServerState::ServerState(ServerConfig config)
    : accounts(std::move(config.sample)),
      dataDir_(std::move(config.dataDir)),
      startedMs_(nowMs()),
      driveAtStart_(config.drive),
      driveFast_(config.driveFast) {
    setDriveSwitch(driveAtStart_);
    std::optional<double> yearEnd;
    if (config.driveYears > 0) yearEnd = startedMs_;
    driveLog.load(dataDir_, yearEnd, config.driveYears);
}

bool ServerState::sleepUnlessStopping(std::chrono::milliseconds length) {
    std::unique_lock lock(stopMutex_);
    const unsigned released = releases_;
    stopSignal_.wait_for(lock, length, [&] { return stopping_ || releases_ != released; });
    return !stopping_;
}

void ServerState::releaseStalls() {
    {
        const std::scoped_lock lock(stopMutex_);
        ++releases_;
    }
    stopSignal_.notify_all();
}

void ServerState::beginStopping() {
    {
        const std::scoped_lock lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    streams.stop();
}

void ServerState::reset() {
    accounts.reset();
    sessions.reset();
    faults.clear();
    log.clear();
    streams.reset();
    setDriveSwitch(driveAtStart_);
    impersonation.reset();
    driveLog.reset();
    snoozes.reset();
    pushes.reset();
    carSettings.reset();
    savedSettings.reset();
    operations.reset();
    alerts.reset();
    people.reset();
    transfers.reset();
    sharing.reset();
    tesla.reset();
}

void ServerState::setDriveSwitch(bool on) {
    streams.setReadingGap(!on          ? StreamHub::kDefaultReadingGap
                          : driveFast_ ? kFastDriveReadingGap
                                       : kDriveSwitchReadingGap);
}

}  // namespace qv::devserver
